#include "driving/coins/CoinCollector.h"

#include "driving/coins/Coin.h"
#include "driving/coins/Wallet.h"

void CoinCollector::Collect(host::Tracked* collect) {
    auto* coin = dynamic_cast<Coin*>(collect);
    if (coin && wallet) wallet->AddCoin(coin);
}
