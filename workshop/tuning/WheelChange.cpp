#include "workshop/tuning/WheelChange.h"

WheelChange::WheelChange(std::vector<host::Sprite> wheelItems, host::Transform* lock,
                         host::Transform& menuParent, SceneButton& button, host::Component& host)
    : TuningTab(std::move(wheelItems), lock, menuParent, button, host) {
    tunningButton = TunningButton::tires;
    CreateMenu();
}

WheelChange::~WheelChange() = default;

void WheelChange::Update() {}

void WheelChange::CreateMenu() {}

void WheelChange::Selector(int) {}

void WheelChange::CancelDrug() {}

void WheelChange::WheelSelectWithAnimation(int, host::SceneObject*, int) {}

void WheelChange::ForceEnd() {}
