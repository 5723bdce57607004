/*
 * Spawns coins on the road and sees that they reach the wallet. Spawned coins pass through Track,
 * which ties their touch event to the wallet; coins in a burst are kept in a shared set that mutes
 * their touch until the burst itself adds them. OnFrame places the timed coins, while bonus arcs
 * run as routines on the road controller, so they check that the spawner still exists after each
 * wait.
 */
#include "driving/coins/CoinSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "driving/coins/Coin.h"
#include "driving/coins/Wallet.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/progress/RoadProgress.h"
#include "driving/road/IndefeniteController.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

using host::Vector3;

namespace {
// A burst drawn at speed 0 would never end and never count its coin.
constexpr float kMinBurstSpeed = 0.1f;
} // namespace

void CoinSpawner::Initialize(const InitData& initData) {
    wallet = GameModeApplyer::Cast<Wallet>(initData);
    indefeniteController = GameModeApplyer::Cast<IndefeniteController>(initData);
}

void CoinSpawner::OnStart() {
    spawner.emplace();
    if (!wallet) wallet = host::FindComponent<Wallet>();
}

// Makes the spawner on demand, so coins can be asked for before OnStart has run.
Spawner& CoinSpawner::spawnerRef() {
    if (!spawner) spawner.emplace();
    return *spawner;
}

Vector3 CoinSpawner::CarPosition() const {
    host::Transform* car = indefeniteController ? indefeniteController->Car() : nullptr;
    return car ? car->position() : Vector3{};
}

void CoinSpawner::OnFrame() {
    if (!progress) return;
    // A timed coin needs both the countdown run out and the car more than 2 units from where it
    // was when the last coin was spawned.
    if (time < 0 && Vector3::Distance(CarPosition(), lastCoinPosition) > 2) {
        SpawnCoins(1);
        // For a progress from 0 to 1 the floor is 0 except at the very ends: 0.3 gives 3 seconds,
        // while 0 and 1 give -2, leaving only the distance to wait for.
        time = 3 - 5 * std::floor(2 * std::fabs(progress->normalizedValue() - 0.5f));
    }
    time -= host::Time::deltaTime();
}

void CoinSpawner::Track(Coin& c) {
    // The car's position, not the coin's: OnFrame measures the distance to the next timed coin
    // from here.
    lastCoinPosition = CarPosition();
    // Coins in a burst are counted by the burst when it ends, not on a touch.
    c.Collecting.Add(
        [self = host::Ref<CoinSpawner>(this), kept = wallet, bursting = bursting_](Coin* touched) {
            if (!touched || bursting->count(touched->LifeToken())) return;
            // While the spawner lives, its current wallet counts the coin; afterwards the one
            // known when the coin was spawned does.
            Wallet* target = self ? self->wallet.get() : kept.get();
            if (target) target->AddCoin(touched);
        });
}

std::vector<Coin*> CoinSpawner::Take(Spawner::Sequence sequence, bool resetRotation) {
    std::vector<Coin*> out;
    for (SpawnItem* item : sequence) {
        if (resetRotation) item->transform().SetRotation(host::Quaternion::Identity());
        Coin* c = item->object().GetComponent<Coin>();
        if (!c) continue;
        Track(*c);
        out.push_back(c);
    }
    return out;
}

std::vector<Coin*> CoinSpawner::SpawnCoins(int count) {
    if (!coin || !indefeniteController) return {};
    return Take(spawnerRef().IECreateScoreOpening(*indefeniteController, *coin, count,
                                                  Spawner::SpawnPlacement::RightOnRoad, 2, false, 4, {},
                                                  RoadItemType::None),
                false);
}

std::vector<Coin*> CoinSpawner::SpawnCoinNear(int count) {
    if (!coin || !indefeniteController) return {};
    return Take(spawnerRef().IECreateScoreOpening(*indefeniteController, *coin, count,
                                                  Spawner::SpawnPlacement::NearToPlayer, 2, false, 4, {},
                                                  RoadItemType::None),
                true);
}

std::vector<Coin*> CoinSpawner::SpawnBonusCoins(int count) {
    if (!coin || !indefeniteController) return {};
    return Take(spawnerRef().IECreateScoreOpening(*indefeniteController, *coin, count,
                                                  Spawner::SpawnPlacement::OnRoadBonusPlaces, 2, false, 4, {},
                                                  RoadItemType::None),
                false);
}

std::vector<Coin*> CoinSpawner::SpawnCoinsAbove(Vector3 position, int count) {
    std::vector<Coin*> out;
    if (!coin) return out;
    for (int i = 0; i < count; ++i) {
        // Stacks the coins 2 apart, starting 5 above the point: three coins stand at 5, 7 and 9.
        SpawnItem* item = spawnerRef().CreateScore(position + Vector3{0, 5 + 2.0f * float(i), 0},
                                                   host::Quaternion::Identity(), *coin, false, 4);
        if (Coin* c = item->object().GetComponent<Coin>()) {
            Track(*c);
            out.push_back(c);
        }
    }
    return out;
}

Coin* CoinSpawner::SpawnCoinAt(Vector3 point) {
    if (!coin) return nullptr;
    host::Log::Info("SpawnCoinsByPoints");
    SpawnItem* item = spawnerRef().CreateScore(point, host::Quaternion::Identity(), *coin, false, 4);
    Coin* c = item->object().GetComponent<Coin>();
    if (c) Track(*c);
    return c;
}

// --- bonus arcs ---------------------------------------------------------------------------

void CoinSpawner::SpawnBonusCoinsWithDelay(int count) {
    if (indefeniteController) indefeniteController->StartRoutine(WairForBonusPlace(this, count));
}

host::Routine CoinSpawner::WairForBonusPlace(host::Ref<CoinSpawner> self, int count) {
    float start = host::Time::time();
    bool first = true;
    for (;;) {
        if (!self || !self->indefeniteController) co_return;
        Vector3 pos, right, normal;
        if (self->spawnerRef().IsBonusPlace(*self->indefeniteController, pos, right, normal, 1)) break;
        // With no bonus place found in 8 seconds the arc is asked for anyway.
        if (!first && host::Time::time() - start > 8) break;
        first = false;
        co_await host::NextFrame{};
    }
    std::vector<Coin*> arc = self->SpawnBonusCoins(count);
    if (arc.empty()) co_return;
    // The routine goes on until the car reaches the arc's first coin or that coin is gone, so a
    // caller awaiting it spaces the arcs out.
    host::Ref<host::Transform> firstCoin(arc.front()->transform());
    for (;;) {
        if (!self || !firstCoin) co_return;
        if (self->CarPosition().x >= firstCoin->position().x) co_return;
        co_await host::NextFrame{};
    }
}

void CoinSpawner::SpawnMultipleBonuses(int count, int bonusCount, std::function<void()> OnDone,
                                       std::function<void()> OnOneSetSpawned) {
    if (indefeniteController)
        indefeniteController->StartRoutine(
            IESpawnMultipleBonuses(this, count, bonusCount, std::move(OnDone), std::move(OnOneSetSpawned)));
}

// Runs the arcs one after another. OnOneSetSpawned is called once before the first arc and once
// after each, so 3 arcs give 4 calls; OnDone is skipped if the spawner goes away.
host::Routine CoinSpawner::IESpawnMultipleBonuses(host::Ref<CoinSpawner> self, int count, int bonusCount,
                                                  std::function<void()> OnDone,
                                                  std::function<void()> OnOneSetSpawned) {
    if (OnOneSetSpawned) OnOneSetSpawned();
    for (int i = 0; i < bonusCount; ++i) {
        if (!self) co_return;
        co_await WairForBonusPlace(self, count);
        if (!self) co_return;
        if (OnOneSetSpawned) OnOneSetSpawned();
    }
    if (OnDone) OnDone();
}

// --- bursts -------------------------------------------------------------------------------

void CoinSpawner::CoinExplosion(Vector3 position, int count) {
    for (Coin* c : SpawnCoins(count)) {
        c->transform().SetPosition(position);
        // Each coin draws its own speed, so they finish apart: at 0.1 the flight lasts about 10
        // seconds, at 2 about half a second.
        float speed = std::max(2 * host::Random::Value(), kMinBurstSpeed);
        StartRoutine(IEExplosion(c, position, speed));
    }
}

host::Routine CoinSpawner::IEExplosion(host::Ref<Coin> c, Vector3 position, float speed) {
    // Held apart from the coin, so the entry can be erased even when the coin is destroyed
    // mid-burst.
    std::shared_ptr<host::Life> id = c->LifeToken();
    bursting_->insert(id);
    ++bursts_;
    inAnimation = true;
    float t = 0;
    while (t <= 1) {
        if (!c) break;
        // Up and back: 5 above the start at t = 0.5, level with it again at t = 1.
        Vector3 target{position.x, position.y + 5 * std::sin(std::numbers::pi_v<float> * t), position.z};
        Vector3 p = c->transform().position();
        c->transform().SetPosition(p + (target - p) * std::clamp(t, 0.0f, 1.0f));
        t += host::Time::deltaTime() * speed;
        co_await host::NextFrame{};
    }
    bursting_->erase(id);
    // A coin lost during the burst adds nothing.
    if (c && wallet) wallet->AddCoin(c.get());
    // Bursts overlap, so the flag falls only when the last one ends.
    inAnimation = --bursts_ > 0;
}
