/*
 * Switches between the main menu and the tabs, so that opening one side hides the other. Selector
 * hides the open tab, shows the chosen one and then hides this menu; ShowMain goes the other way.
 * Buttons and tabs pair by index, so both lists must be in the same order.
 */
#include "workshop/tuning/MainTab.h"

#include "services/AnalyticsGameEmpty.h"

MainTab::MainTab(std::vector<host::Sprite> menuItems, host::Transform* lock, host::Transform& menuParent,
                 SceneButton& button, host::Component& owner, std::vector<host::Ref<TuningTab>> pages)
    : TuningTab(std::move(menuItems), lock, menuParent, button, owner), tabs(std::move(pages)) {
    CreateMenu();
}

void MainTab::ToMainMenu(bool waitFor) {
    if (!waitFor) {
        ShowMain();
        return;
    }
    host::Component* owner = mono.get();
    if (!owner) return;
    // The garage may drop its menus before the delay is up.
    host::Ref<MainTab> self(this);
    animation.WaitFor(
        *owner,
        [self] {
            if (auto* m = self.get()) m->ShowMain();
        },
        0.1f);
}

void MainTab::ShowMain() {
    for (auto& tab : tabs)
        if (auto* t = tab.get()) t->HideMenu();
    // Keeps currentTab() null while the main menu shows.
    currentTab_ = nullptr;
    SelectMenu();
}

void MainTab::Selector(int index) {
    if (auto* open = currentTab_.get()) open->HideMenu();
    if (index < 0 || std::size_t(index) >= tabs.size() || !tabs[std::size_t(index)]) return;
    currentTab_ = tabs[std::size_t(index)];
    currentTab_->SelectMenu();
    AnalyticsGameEmpty::instant().SendTunningButtonAnalytics(currentTab_->tunningButton);
    HideMenu();
}

void MainTab::CreateMenu() {
    // Height 0 gives straight rows of up to ten.
    CreateMenu(3, 5, 0, 10, 0, 0);
}
