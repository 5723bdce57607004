/*
 * Keeps a star count and shows it as text. Add and Remove change it by one, while ClearAll starts
 * a routine that counts it down, pausing on the star's squash between steps.
 */
#include "workshop/wash/WashingCostTab.h"

#include <memory>
#include <string>

void WashingCostTab::ShowNumber() {
    if (text) text->SetText(std::to_string(number));
}

void WashingCostTab::Add() {
    number += 1;
    ShowNumber();
}

void WashingCostTab::Remove() {
    if (number > 0) number -= 1;
    ShowNumber();
}

void WashingCostTab::InitCostTab(host::SpriteRenderer& renderer) {
    host::Bounds b = renderer.bounds();
    float ownHeight = spriteRenderer ? spriteRenderer->bounds().size.y : 0;
    // The minimum corner plus the full width gives the lower right corner; with min (0, 0), width
    // 4 and own height 1 the tab lands at (4, -1).
    transform().SetPosition(b.min() + host::Vector3::right() * b.size.x - host::Vector3::up() * ownHeight);
    ShowNumber();
}

void WashingCostTab::ClearAll(Action callback, Action done) {
    StartRoutine(ClearAllRoutine(std::move(callback), std::move(done)));
}

host::Routine WashingCostTab::ClearAllRoutine(Action callback, Action done) {
    while (number > 0) {
        number -= 1;
        ShowNumber();
        // Without a star nothing waits, so the whole count drains in one go.
        if (star) {
            auto squashed = std::make_shared<bool>(false);
            StartRoutine(animation.Shake(
                *star, 1, 20, [squashed] { *squashed = true; }, 0.1f, 1));
            host::Ref<host::Transform> squashing = star;
            // A star gone mid-squash must not hold the count down for good.
            auto over = [squashed, squashing] { return *squashed || !squashing; };
            co_await host::WaitUntil(over);
        }
        if (callback) callback();
    }
    if (done) done();
}
