#pragma once
#include "driving/coins/Wallet.h"
#include "driving/progress/RoadProgress.h"
#include "driving/road/IndefeniteController.h"
#include "driving/spawning/SpawnItem.h"
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "driving/scene/IInitable.h"
#include "driving/spawning/Spawner.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class Coin;

// Places stars on the road: single timed coins, rows, bonus arcs on slopes, columns over
// barriers and bursts; the coins the car touches go to the wallet.
class CoinSpawner : public host::Component, public IInitable {
public:
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<RoadProgress> progress; // authored; without it no timed coins
    std::optional<Spawner> spawner;   // made when the component starts
    host::Ref<SpawnItem> coin;        // authored: the coin template
    host::Ref<Wallet> wallet;
    float time = 0;
    host::Vector3 lastCoinPosition;
    bool inAnimation = false; // a coin burst runs

    void Initialize(const InitData& initData) override;

    std::vector<Coin*> SpawnCoins(int count);
    std::vector<Coin*> SpawnCoinNear(int count);
    std::vector<Coin*> SpawnBonusCoins(int count);
    std::vector<Coin*> SpawnCoinsAbove(host::Vector3 position, int count);
    template <class Points> std::vector<Coin*> SpawnCoinsByPoints(Points&& points) {
        std::vector<Coin*> out;
        for (host::Vector3 p : points)
            if (Coin* c = SpawnCoinAt(p)) out.push_back(c);
        return out;
    }

    void SpawnBonusCoinsWithDelay(int count);
    void SpawnMultipleBonuses(int count, int bonusCount, std::function<void()> OnDone,
                              std::function<void()> OnOneSetSpawned);
    void CoinExplosion(host::Vector3 position, int count);

    void OnStart() override;
    void OnFrame() override;

private:
    Coin* SpawnCoinAt(host::Vector3 point); // one of SpawnCoinsByPoints
    std::vector<Coin*> Take(Spawner::Sequence sequence, bool resetRotation);
    host::Vector3 CarPosition() const;
    void Track(Coin& coin);
    static host::Routine WairForBonusPlace(host::Ref<CoinSpawner> self, int count);
    static host::Routine IESpawnMultipleBonuses(host::Ref<CoinSpawner> self, int count, int bonusCount,
                                                std::function<void()> OnDone,
                                                std::function<void()> OnOneSetSpawned);
    host::Routine IEExplosion(host::Ref<Coin> coin, host::Vector3 position, float speed);
    Spawner& spawnerRef();

    // Coins in a burst animation: the burst counts them when it ends, so a touch meanwhile
    // is not counted again; every other coin counts on its touch.
    // Shared with the coins' handlers, which outlive the spawner: a coin left on the road
    // after its level's spawner is gone still counts when touched.
    std::shared_ptr<std::unordered_set<std::shared_ptr<host::Life>>> bursting_ =
        std::make_shared<std::unordered_set<std::shared_ptr<host::Life>>>();
    int bursts_ = 0;
};
