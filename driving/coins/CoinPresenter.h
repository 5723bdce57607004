#pragma once
#include "driving/coins/Wallet.h"
#include "kit/particles/ParticleSpawner.h"
#include <functional>

#include "driving/scene/IInitable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"

class Coin;

// The road game's star counter: flies each added coin to the counter, then lets the wallet
// count it.
class CoinPresenter : public host::Component, public IInitable {
public:
    host::Ref<host::RichText> coinCountText; // authored
    host::Ref<host::RectTransform> star;     // authored
    host::Ref<host::RectTransform> panel;    // the star's parent, found when it starts
    host::Ref<Wallet> wallet;
    host::Ref<ParticleSpawner> particleSpawner;    // authored
    host::RoutineHandle shakeStar;                 // the running star shake
    host::Ref<host::ParticleSystem> spandParticle; // authored

    int Count() const;

    void Initialize(const InitData& initData) override;
    void Show();
    void Hide();

    void OnStart() override;
    void OnDestroy() override;

private:
    void Bind(Wallet* wallet);
    host::Vector3 CounterWorldPoint() const;
    void OnCoinAdded(Coin* coin, std::function<void()> done);
    void OnCoinSpanded(int count);
    void SpawnSpandEffect(int count);
    void UpdateText();
    host::Routine IEFlyCoin(host::Ref<host::Transform> coin, std::function<void()> done);
    host::Ref<Wallet> bound_; // the wallet whose events this presenter follows
};
