/*
 * Moves the bar's root between a point above the screen's top edge and one just below it,
 * switching the car icon along with it. OnStart works out both points, and showing and hiding
 * share Slide, which replaces a running slide with the new one.
 */
#include "driving/progress/ProgressbarInterface.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "progression/MapController.h"

void ProgressbarInterface::OnCreate() {
    if (carIcon) carIcon->object().SetActive(false);
}

void ProgressbarInterface::OnStart() {
    float h = 0, s = 1;
    if (auto* bar = progressbar.get()) {
        h = bar->rect().height;
        s = bar->transform().lossyScale().x;
    }
    float w = float(host::Screen::width()), sh = float(host::Screen::height());
    // With a bar height of 100, a scale of 1 and a screen height of 1080, the hidden point is at
    // 1180 and the shown one at 970.
    topPosition = {w * 0.5f, sh + h * s, 0};
    bottomPosition = {w * 0.5f, sh - 1.1f * h * s, 0};
    HideProgressbar(showOnStart);
    SetCar(MapController::Car());
}

void ProgressbarInterface::SetCar(host::Sprite car) {
    // No picture (a map without a car yet) keeps the authored one.
    if (!carIcon || !car) return;
    if (auto* image = carIcon->object().GetComponent<host::Image>()) image->sprite = std::move(car);
}

void ProgressbarInterface::ShowProgressbar(bool animated) {
    Slide(bottomPosition, animated);
    if (carIcon) carIcon->object().SetActive(true);
}

void ProgressbarInterface::HideProgressbar(bool animated) {
    Slide(topPosition, animated);
    // The icon disappears at once, even while the root is still sliding out.
    if (carIcon) carIcon->object().SetActive(false);
}

void ProgressbarInterface::Slide(host::Vector3 target, bool animated) {
    // Two slides left running together would pull the root towards different targets.
    if (showingCoroutine.Running()) StopRoutine(showingCoroutine);
    showingCoroutine = {};
    if (animated) {
        showingCoroutine = StartRoutine(IESlide(target));
    } else if (progressbarRoot) {
        progressbarRoot->SetPosition(target);
    }
}

host::Routine ProgressbarInterface::IESlide(host::Vector3 target) {
    float t = 1;
    while (t > 0) {
        if (auto* root = progressbarRoot.get()) {
            host::Vector3 p = root->position();
            // t falls from 1 to 0 in about a second and is the share of the remaining distance
            // that is kept, so the first step does not move and later ones close in faster.
            root->SetPosition(target + (p - target) * std::clamp(t, 0.0f, 1.0f));
        }
        t -= host::Time::deltaTime();
        co_await host::NextFrame{};
    }
    showingCoroutine = {};
}
