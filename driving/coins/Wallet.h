#pragma once
#include <functional>
#include <memory>
#include <unordered_set>

#include "driving/coins/ICoinCollectorProvider.h"
#include "driving/scene/ISharedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Coin;

// The coin count of the current play. It lives in memory and is written to "LastCoinData"
// after every counted coin, for the main menu's counter to add to its total.
class Wallet : public host::Component, public ICoinCollectorProvider, public ISharedComponent {
public:
    using Done = std::function<void()>;

    int _coinsCount = 0;
    // Handlers present the coin and run the completion once the presentation has ended.
    host::Event<Coin*, Done> CoinAdded;
    host::Event<Coin*, Done> CoinSpend; // nothing raises it
    host::Event<int> CoinDataLoaded;
    bool loadOnStart = false; // authored
    host::Event<int> CoinSpanded;
    float timeAdded = 0; // game time of the latest AddCoin with a coin

    int CoinsCount() const { return _coinsCount; }

    void AddCoin(Coin* coin) override;
    // Pays `cost` from the count in memory; false, changing nothing, when the count is short.
    bool TryBuy(int cost);
    int LoadCoinData() const;
    // Reads the stored count when `loadOnStart` is set; also run when the wallet starts.
    void LoadData();

    void OnStart() override;

private:
    void Count(int amount);
    // Every coin handed in once; its life token keeps the address from being reused.
    std::unordered_set<std::shared_ptr<host::Life>> added_;
};
