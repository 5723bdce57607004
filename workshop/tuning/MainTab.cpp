#include "workshop/tuning/MainTab.h"

MainTab::MainTab(std::vector<host::Sprite> menuItems, host::Transform* lock, host::Transform& menuParent,
                 SceneButton& button, host::Component& host, std::vector<host::Ref<TuningTab>> pages)
    : TuningTab(std::move(menuItems), lock, menuParent, button, host), tabs(std::move(pages)) {
    CreateMenu();
}

void MainTab::ToMainMenu(bool) {}

void MainTab::ShowMain() {}

void MainTab::Selector(int) {}

void MainTab::CreateMenu() {}
