#pragma once
#include <vector>

#include "workshop/tuning/TuningTab.h"

// The garage's main menu: one button per tab; a button opens its tab.
class MainTab : public TuningTab {
public:
    MainTab(std::vector<host::Sprite> menuItems, host::Transform* lockPrefab, host::Transform& parent,
            SceneButton& buttonPrefab, host::Component& mono, std::vector<host::Ref<TuningTab>> tabs);

    std::vector<host::Ref<TuningTab>> tabs;
    TuningTab* currentTab() const { return currentTab_.get(); }

    // Hides every tab and shows the main menu, 0.1 s later (real time) with `waitFor`.
    void ToMainMenu(bool waitFor);
    void Selector(int index) override;
    void Update() override {}
    using TuningTab::CreateMenu;
    void CreateMenu() override;

protected:
    const char* MenuName() const override { return "MainTab"; }

private:
    void ShowMain();
    host::Ref<TuningTab> currentTab_;
};
