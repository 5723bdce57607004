#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/SettingsMenuController.h"

// The child's gift collection: one icon per gift in a grid of four rows under the title and
// right of the back button; a received gift replays its show when tapped, the others show
// their lock.
class GiftsMenu : public host::Component {
public:
    // One icon template per gift, named after it, its first child the lock picture.
    std::vector<host::Ref<host::SpriteRenderer>> items;
    host::Ref<host::Button> backButton;
    host::Ref<host::Button> settingsButton, giftButton;
    host::Ref<host::Transform> starButton;
    host::Ref<SettingsMenuController> settingsMenuController;
    host::Ref<host::RectTransform> titleRect;
    // The screen layer of the title and the back button: shown exactly while the menu is.
    host::Ref<host::SceneObject> interfaceRoot;
    // The names of the objects beside the menu that it covers: put away while it is open.
    std::vector<std::string> coveredWhileOpen;
    int maxRows = 4;
    int maxCols = 0;
    float upperGridY = 0;
    float leftGridX = 0;
    host::Vector3 titleCorners[4];
    host::Vector3 backButtonCorners[4];
    host::Vector3 bottomLeft;
    host::Vector3 bottomRight; // the view's upper right corner
    float OffsetXFromEdges = 0;
    float itemWidth = 0;
    float factor = 1;
    host::Vector2 gridSize;
    bool starActivation = false;
    std::optional<std::vector<std::string>> unlockGifts;
    std::vector<std::vector<host::Ref<host::Transform>>> menuItems;
    bool isPaused = false;
    host::Ref<host::Camera> camera;
    bool opened = false; // a replay is under way

    void ShowMenu(bool saveState);
    void SpawnItems();
    void ClearItems();
    void activateGiftUI(bool active);
    // The screen's own back button.
    void onBack(bool menuActive);
    // Closes the screen; 0.2 s of real time later the menu input becomes `menuActive`
    // (always on when the screen was open).
    void onBack(bool menuActive, bool showButtons);

    void OnEnable() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

private:
    void Replay(const std::string& name);
    void Cover(bool on);

    std::vector<host::Ref<host::SceneObject>> covered_;
};
