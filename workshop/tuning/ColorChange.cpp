#include "workshop/tuning/ColorChange.h"

ColorChange::ColorChange(host::Transform* maskPrefab, host::Transform* lock,
                         std::vector<host::Sprite> colorItems, host::Transform& menuParent,
                         SceneButton& button, host::Component& host)
    : TuningTab(std::move(colorItems), lock, menuParent, button, host), colorChangeMaskPrefab(maskPrefab) {
    tunningButton = TunningButton::color;
    CreateMenu();
}

void ColorChange::Selector(int) {}

void ColorChange::CreateMenu() {}
