#pragma once
#include "driving/coins/Wallet.h"
#include "driving/spawning/Collector.h"
#include "platform/core/Ref.h"

// The car's collector for stars: a coin handed over goes to the wallet.
class CoinCollector : public Collector {
public:
    host::Ref<Wallet> wallet; // authored

    void Collect(host::Tracked* collect) override;
};
