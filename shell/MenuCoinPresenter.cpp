/*
 * Shows the stored star total and, once per component, plays the animation that adds the stars of
 * the last round. The first late frame decides whether the counter is visible and starts
 * IEAddLastCoins, which flies the star out, counts up, flies it back and only then writes the new
 * total. Both amounts live in settings, and inAnimation_ is set from the first flight until the
 * total is stored.
 */
#include "shell/MenuCoinPresenter.h"

#include <climits>
#include <string>

#include "kit/sound/AudioManager.h"
#include "kit/tweens/Easer.h"
#include "platform/core/Host.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/storage/Settings.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct MenuCoinPresenterState {
    host::Event<> AddCoin;
};
} // namespace

host::Event<>& MenuCoinPresenter::AddCoin() {
    return host::Host::Current().State<MenuCoinPresenterState>().AddCoin;
}

namespace {
constexpr const char* kTotalKey = "CoinData";
constexpr const char* kLastKey = "LastCoinData";

// Clamps to the int range the settings store: 2147483000 + 1000 becomes 2147483647 instead of
// wrapping to a negative total.
int Saturated(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}
} // namespace

int MenuCoinPresenter::collectedCoins() {
    return settings().GetInt(kTotalKey, 0);
}
void MenuCoinPresenter::SetCollectedCoins(int value) {
    settings().SetInt(kTotalKey, value);
}
int MenuCoinPresenter::lastCollectedCoins() {
    return settings().GetInt(kLastKey, 0);
}
void MenuCoinPresenter::SetLastCollectedCoins(int value) {
    settings().SetInt(kLastKey, value);
}

void MenuCoinPresenter::ShowValue(long long value) {
    if (auto* t = coinTextField.get()) t->SetText(std::to_string(value));
}

void MenuCoinPresenter::OnFrame() {
    if (AudioManager::audioMute())
        if (auto* s = audioSource.get()) s->mute = true;
}

void MenuCoinPresenter::OnLateFrame() {
    if (firstLateUpdate) return;
    firstLateUpdate = true;
    bool shown = collectedCoins() != 0 || lastCollectedCoins() != 0;
    if (shown) ShowValue(collectedCoins());
    OnShow.Raise(shown);
    object().SetActive(shown);
    // The object may have been hidden just above, or have a hidden parent; the routine starts only
    // when it is really active.
    if (object().activeInHierarchy()) StartRoutine(IEAddLastCoins());
}

Routine MenuCoinPresenter::IEAddLastCoins() {
    const int last = lastCollectedCoins();
    if (last <= 0) {
        // Never added; left stored it would start the next round's count below zero.
        if (last < 0) SetLastCollectedCoins(0);
        co_return;
    }
    inAnimation_ = true;
    co_await MoveStar(transform(), screenCentere);

    Camera* cam = Camera::main();
    Vector3 p = cam ? cam->ScreenToWorldPoint(transform().position()) : transform().position();
    if (auto* ps = particleSystem.get()) ps->object().SetActive(true);
    float t = 0;
    const long long total = collectedCoins();
    // Sixty stars take one second, held between one and four seconds: 30 stars take 1 s, 120 take
    // 2 s and 600 take 4 s.
    const float span = Mathf::Clamp(float(last) / 60.0f, 1.0f, 4.0f);
    while (t < 1) {
        long long shownValue =
            total + (long long)(double(last) * Mathf::Clamp01(Easer::Apply(EaseType::ExpoOut, t)));
        t += Time::deltaTime() / span;
        ShowValue(shownValue);
        if (auto* source = audioSource.get()) {
            if (coinAddinSound) source->PlayOneShot(coinAddinSound);
            source->pitch = Mathf::Clamp(Easer::Apply(EaseType::ExpoOut, t) * 0.5f + 1, 1.0f, 2.0f);
        }
        if (auto* ps = particleSystem.get()) {
            ps->transform().SetPosition({p.x, p.y, 0});
            ps->Emit(1);
        }
        AddCoin().Raise();
        co_await NextFrame{};
    }
    // The last frame of the loop was drawn with t below 1, so the exact sum is set here.
    ShowValue(total + last);
    if (auto* ps = particleSystem.get()) ps->object().SetActive(false);
    co_await MoveStar(transform(), screenPlace);

    // Nothing is stored before this point, so a routine cut short leaves both amounts as they
    // were, and the stars can be counted in again.
    SetCollectedCoins(Saturated((long long)collectedCoins() + lastCollectedCoins()));
    SetLastCollectedCoins(0);
    inAnimation_ = false;
}

// Each step starts from the current position, not the first one, so the flight is not linear. With
// frames of 0.25 s, k is 0.25, 0.5, 0.75 and 1, leaving 75%, 37.5%, about 9% and 0% of the way;
// the final k of 1 lands exactly on the target.
Routine MenuCoinPresenter::MoveStar(Ref<Transform> star, Ref<Transform> target) {
    if (!target) co_return;
    float t = 0;
    for (;;) {
        if (t >= 1) break;
        t += Time::deltaTime();
        float k = Mathf::Clamp01(t);
        star->SetPosition(Vector3::Lerp(star->position(), target->position(), k));
        star->SetLocalScale(Vector3::Lerp(star->localScale(), target->localScale(), k));
        co_await NextFrame{};
    }
}
