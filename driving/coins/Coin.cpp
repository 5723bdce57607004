/*
 * Raises the coin's event on the first collection only.
 */
#include "driving/coins/Coin.h"

void Coin::Collect(Collector*) {
    if (isCollected) return;
    isCollected = true;
    Collecting.Raise(this);
}
