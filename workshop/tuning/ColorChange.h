#pragma once
#include <vector>

#include "workshop/tuning/TuningTab.h"

// The body colour tab: a tap paints the body the new colour under a copy of the old one, whose
// mask pieces then shrink away.
class ColorChange : public TuningTab {
public:
    ColorChange(host::Transform* colorChangeMaskPrefab, host::Transform* lockPrefab,
                std::vector<host::Sprite> colorItems, host::Transform& parent, SceneButton& buttonPrefab,
                host::Component& mono);

    host::Ref<host::Transform> colorChangeMaskPrefab;

    void Selector(int index) override;
    void Update() override {}
    using TuningTab::CreateMenu;
    void CreateMenu() override;

protected:
    const char* MenuName() const override { return "ColorChange"; }
};
