/*
 * Shows and hides the buttons of a control bar, singly or by type. ControlButtonsController picks
 * buttons from its authored list and calls their Show or Hide, which switches the object, sets its
 * scale and then has the parent ClearUI sort the bar again. The references this needs are looked
 * up at creation and once more at start, and each use tolerates a missing one.
 */
#include "driving/controls/ControllButton.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

void ControllButton::OnCreate() {
    // Also here: a button hidden from the start is first shown before its start step, and
    // that show lays the bar out already.
    if (!clearUI) clearUI = object().GetComponentInParent<ClearUI>();
    if (!button) button = GetComponent<host::Button>();
}

void ControllButton::OnStart() {
    // Second try for whatever was not found at creation; a reference already set is kept.
    if (!clearUI) clearUI = object().GetComponentInParent<ClearUI>();
    if (!button) button = GetComponent<host::Button>();
}

AnimationSet& ControllButton::animationSet() {
    // Made on first use, so a button that is only shown and hidden at once never gets one.
    if (!animationSet_) animationSet_ = std::make_shared<AnimationSet>();
    return *animationSet_;
}

void ControllButton::Relayout() {
    if (ClearUI* bar = clearUI.get()) bar->SortUI();
}

void ControllButton::Show(bool animated) {
    object().SetActive(true);
    if (animated)
        animationSet().ScaleMove(transform(), {1, 1, 1}, 1, EaseType::SineOut);
    else
        transform().SetLocalScale({1, 1, 1});
    // Comes after the switch to active, so the bar is sorted with the button's new state.
    Relayout();
}

void ControllButton::Hide(bool animated) {
    object().SetActive(false);
    if (animated)
        animationSet().ScaleMove(transform(), {0, 0, 0}, 1, EaseType::SineOut);
    else
        transform().SetLocalScale({0, 0, 0});
    Relayout();
}

void ControllButton::Call() {
    // Raises the event directly and does not look at whether the button is showing; ControllsBase
    // relies on this to answer a call while its controls were hidden.
    if (host::Button* b = button.get()) b->onClick.Raise();
}

void ControllButton::ClearEvent() {
    if (host::Button* b = button.get()) b->onClick.Clear();
}

// --- the bar ----------------------------------------------------------------------------------

namespace {
bool Listed(const std::vector<ControllButtonType>& types, ControllButtonType t) {
    return std::find(types.begin(), types.end(), t) != types.end();
}
} // namespace

ControllButton* ControlButtonsController::GetButton(ControllButtonType buttonType) const {
    // Empty entries are skipped, and list order decides between two buttons of one type.
    for (auto& b : controllButtons)
        if (b && b->controllButtonType == buttonType) return b.get();
    return nullptr;
}

void ControlButtonsController::Show(const std::vector<ControllButtonType>& buttonTypes) {
    for (auto& b : controllButtons)
        if (b && Listed(buttonTypes, b->controllButtonType)) b->Show(false);
}

void ControlButtonsController::Hide(const std::vector<ControllButtonType>& buttonTypes) {
    for (auto& b : controllButtons)
        if (b && Listed(buttonTypes, b->controllButtonType)) b->Hide(false);
}

void ControlButtonsController::ShowAllBut(const std::vector<ControllButtonType>& buttonTypes) {
    // Listed types are left as they are, not hidden: with Jump listed, a visible Jump button stays
    // visible.
    for (auto& b : controllButtons)
        if (b && !Listed(buttonTypes, b->controllButtonType)) b->Show(false);
}

void ControlButtonsController::HideAllBut(const std::vector<ControllButtonType>& buttonTypes) {
    for (auto& b : controllButtons)
        if (b && !Listed(buttonTypes, b->controllButtonType)) b->Hide(false);
}

void ControlButtonsController::ShowAll() {
    // These two depend on a call or a jump zone, so they have their own show methods.
    ShowAllBut({ControllButtonType::Mission, ControllButtonType::Jump});
}

void ControlButtonsController::ShowJump() {
    if (auto* b = GetButton(ControllButtonType::Jump)) b->Show(false);
}

void ControlButtonsController::HideJump() {
    if (auto* b = GetButton(ControllButtonType::Jump)) b->Hide(false);
}

void ControlButtonsController::ShowMissionButton(bool hideAction) {
    if (auto* b = GetButton(ControllButtonType::Mission)) b->Show(false);
    // Mission and Action take turns: a call can push Action aside here, and HideMissionButton can
    // bring it back.
    if (hideAction)
        if (auto* a = GetButton(ControllButtonType::Action)) a->Hide(false);
}

void ControlButtonsController::HideMissionButton(bool showAction) {
    if (auto* b = GetButton(ControllButtonType::Mission)) b->Hide(false);
    if (showAction)
        if (auto* a = GetButton(ControllButtonType::Action)) a->Show(false);
}
