/*
 * Counts coins in two steps: AddCoin announces a coin through CoinAdded, and its amount reaches
 * the count and the settings only when a handler runs the completion it was given. LoadData can
 * seed the count from the settings at start. TryBuy works on the same count but leaves the
 * settings alone.
 */
#include "driving/coins/Wallet.h"

#include <memory>

#include "driving/coins/Coin.h"
#include "kit/sound/AudioManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Settings.h"

namespace {
constexpr const char* kLastCoinData = "LastCoinData";

void Play(int clip) {
    if (auto* audio = AudioManager::instance().get()) audio->PlayByIndex(clip);
}
} // namespace

void Wallet::OnStart() {
    LoadData();
}

void Wallet::LoadData() {
    if (!loadOnStart) return;
    _coinsCount = LoadCoinData();
    CoinDataLoaded.Raise(_coinsCount);
}

int Wallet::LoadCoinData() const {
    return host::settings().GetInt(kLastCoinData, 0);
}

void Wallet::AddCoin(Coin* coin) {
    host::Log::Info("AddCoin");
    if (!coin || !coin->Alive()) return;
    timeAdded = host::Time::time();
    // Without a handler no one would run the completion, so the coin is left unrecorded and can be
    // handed in again later.
    if (CoinAdded.Empty()) return;
    // A coin counts once: a second hand-in of the same coin is ignored, and each
    // presentation's completion counts its coin at most once, however close together the
    // presentations end.
    if (!added_.insert(coin->LifeToken()).second) return;
    // Read now, so that the completion needs nothing from the coin later.
    int amount = coin->Amount();
    // Shared by every copy of the completion, so running two copies still counts once.
    auto used = std::make_shared<bool>(false);
    host::Ref<Wallet> self(this);
    CoinAdded.Raise(coin, [self, used, amount] {
        if (*used || !self) return;
        *used = true;
        self->Count(amount);
    });
}

void Wallet::Count(int amount) {
    _coinsCount += amount;
    host::settings().SetInt(kLastCoinData, _coinsCount);
    Play(5);
    Play(6);
}

bool Wallet::TryBuy(int cost) {
    // A cost equal to the count passes: 5 coins pay for 5 and leave 0.
    if (_coinsCount < cost) return false;
    _coinsCount -= cost;
    Play(7);
    CoinSpanded.Raise(cost);
    return true;
}
