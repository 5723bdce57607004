/*
 * Keeps the coin counter in step with one wallet and animates its changes. Binding subscribes to
 * the wallet's events; an added coin stops being collectable, its object flies to the counter, and
 * the wallet's callback runs on arrival, before the text is refreshed. Spending refreshes the text
 * at once, with particles. The counter starts hidden while the count is 0.
 */
#include "driving/coins/CoinPresenter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "driving/coins/Coin.h"
#include "driving/coins/Wallet.h"
#include "driving/modes/GameModeApplyer.h"
#include "kit/animation/AnimationController.h"
#include "kit/particles/ParticleSpawner.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using host::Vector3;

int CoinPresenter::Count() const {
    return wallet ? wallet->CoinsCount() : 0;
}

void CoinPresenter::Initialize(const InitData& initData) {
    Bind(GameModeApplyer::Cast<Wallet>(initData));
}

void CoinPresenter::Bind(Wallet* w) {
    // Initialize and OnStart can both arrive with the same wallet; returning here keeps its
    // handlers from being added twice. A null wallet leaves the current binding in place.
    if (!w || w == bound_.get()) return;
    if (bound_) {
        bound_->CoinAdded.RemoveOwner(*this);
        bound_->CoinSpanded.RemoveOwner(*this);
    }
    wallet = w;
    bound_ = w;
    w->CoinAdded.Add(*this,
                     [this](Coin* coin, std::function<void()> done) { OnCoinAdded(coin, std::move(done)); });
    w->CoinSpanded.Add(*this, [this](int count) { OnCoinSpanded(count); });
    w->CoinSpanded.Add(*this, [this](int count) { SpawnSpandEffect(count); });
}

void CoinPresenter::OnStart() {
    if (star) panel = star->parentRect();
    host::Log::Info("wallet initialized");
    if (!wallet) wallet = host::FindComponent<Wallet>();
    Bind(wallet.get());
    if (Count() == 0) Hide();
    if (auto* p = panel.get()) {
        // Half the scaled width plus 30 %: a panel 100 wide at scale 1 needs 65 to the right of
        // its position, or it is moved left.
        float w = p->rect().width * p->transform().lossyScale().x * 0.5f * 1.3f;
        float edge = host::Screen::safeArea().xMax();
        Vector3 pos = p->transform().position();
        if (pos.x + w > edge) p->transform().SetPosition({edge - w, pos.y, pos.z});
    }
}

void CoinPresenter::OnDestroy() {
    // Uses the wallet that was subscribed to, as the public field may since point elsewhere.
    if (bound_) {
        bound_->CoinAdded.RemoveOwner(*this);
        bound_->CoinSpanded.RemoveOwner(*this);
    }
}

Vector3 CoinPresenter::CounterWorldPoint() const {
    Vector3 p = coinCountText ? coinCountText->transform().position() : transform().position();
    if (auto* cam = host::Camera::main()) return cam->ScreenToWorldPoint(p);
    return p;
}

void CoinPresenter::OnCoinAdded(Coin* coin, std::function<void()> done) {
    if (!coin) return;
    // Taken before the component is destroyed, as the object lives on for the flight.
    host::Ref<host::Transform> flying(coin->transform());
    host::Destroy(*coin); // the coin can no longer be collected
    StartRoutine(IEFlyCoin(flying, std::move(done)));
}

host::Routine CoinPresenter::IEFlyCoin(host::Ref<host::Transform> coin, std::function<void()> done) {
    constexpr float pi = std::numbers::pi_v<float>;
    float t = 0;
    Vector3 s = coin ? coin->position() : Vector3{};
    Vector3 g = CounterWorldPoint();
    for (;;) {
        // A coin object removed on the way still reaches the count.
        if (auto* c = coin.get()) {
            // The swing fades into the counter as t grows: at t = 0.5 the base is 1.41 left of and
            // 2 below the start, and the aim is halfway from there to the counter.
            Vector3 base = s + Vector3{-2 * std::sin(pi * t / 2), 2 * std::sin(3 * pi * t), 0};
            Vector3 aim = base + (g - base) * std::clamp(t, 0.0f, 1.0f);
            Vector3 p = c->position();
            c->SetPosition(p + (aim - p) * 0.9f);
            c->SetEulerAngles({0, 0, 90 * std::sin(3 * pi * t)});
        }
        t += host::Time::deltaTime();
        if (t >= 1) break;
        // The counter's world point is read again each frame, since a moving camera shifts it.
        g = CounterWorldPoint();
        co_await host::NextFrame{};
    }
    Vector3 at = CounterWorldPoint();
    if (particleSpawner) particleSpawner->SpawnParticle("CoinAdd", at);
    if (!shakeStar.Running() && star) {
        Animation::AnimationController toolkit;
        shakeStar = StartRoutine(toolkit.Shake(
            star->transform(), 1, 5, [this] { shakeStar = {}; }, 0.1f, 1));
    }
    if (particleSpawner) particleSpawner->SpawnParticle("CoinAdd", at);
    // The callback comes first so that the text and the check for 0 see the new count.
    if (done) done();
    UpdateText();
    if (Count() != 0) Show();
    if (auto* c = coin.get()) host::Destroy(c->object());
}

void CoinPresenter::OnCoinSpanded(int) {
    if (particleSpawner) particleSpawner->SpawnParticle("CoinAdd", CounterWorldPoint());
    UpdateText();
}

void CoinPresenter::SpawnSpandEffect(int count) {
    if (particleSpawner && spandParticle)
        particleSpawner->SpawnParticle(*spandParticle, CounterWorldPoint(), count);
}

void CoinPresenter::UpdateText() {
    if (coinCountText) coinCountText->SetText(std::to_string(Count()));
}

void CoinPresenter::Show() {
    if (star) star->object().SetActive(true);
    if (coinCountText) coinCountText->object().SetActive(true);
    UpdateText();
}

void CoinPresenter::Hide() {
    if (star) star->object().SetActive(false);
    if (coinCountText) coinCountText->object().SetActive(false);
}
