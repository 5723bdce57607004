#include "driving/coins/CoinCollector.h"

#include "driving/coins/Coin.h"
#include "driving/coins/Wallet.h"
#include "platform/core/Host.h"

void CoinCollector::Collect(host::Tracked* collect) {
    auto* coin = dynamic_cast<Coin*>(collect);
    // A car copied from a template into the scene cannot have the scene's wallet authored.
    if (coin && !wallet) wallet = host::FindComponent<Wallet>();
    if (coin && wallet) wallet->AddCoin(coin);
}
