#pragma once
#include <vector>

#include "driving/controls/ControllButtonType.h"
#include "kit/tweens/AnimationSet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Ui.h"
#include "shell/layout/ClearUI.h"

// One button of a control panel's bar.
class ControllButton : public host::Component {
public:
    ControllButtonType controllButtonType = ControllButtonType::Speed; // authored
    host::Ref<ClearUI> clearUI;     // authored, else found among the parents at start
    host::Ref<host::Button> button; // authored, else the button on the same object

    host::Button* ClickButton() const { return button.get(); }
    bool isActive() const { return object().activeSelf(); }

    void Show(bool animated);
    void Hide(bool animated);
    // Runs the click listeners as if tapped.
    void Call();
    void ClearEvent();

    void OnCreate() override;
    void OnStart() override;

private:
    void Relayout();
    AnimationSet& animationSet();
    std::shared_ptr<AnimationSet> animationSet_;
};

// The panel's button bar: buttons found by type, the first of a type counts. Every show and
// hide here is immediate.
class ControlButtonsController : public host::Component {
public:
    std::vector<host::Ref<ControllButton>> controllButtons; // authored

    ControllButton* GetButton(ControllButtonType buttonType) const;
    ControllButton* GetMissionButton() const { return GetButton(ControllButtonType::Mission); }
    void Show(const std::vector<ControllButtonType>& buttonTypes);
    void Hide(const std::vector<ControllButtonType>& buttonTypes);
    void HideAllBut(const std::vector<ControllButtonType>& buttonTypes);
    void ShowAll();
    void ShowJump();
    void HideJump();
    void ShowMissionButton(bool hideAction);
    void HideMissionButton(bool showAction);

private:
    void ShowAllBut(const std::vector<ControllButtonType>& buttonTypes);
};
