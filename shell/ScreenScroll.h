#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"
#include "shell/IGameMenuController.h"
#include "shell/IMenu.h"

class GiftsMenu;
class MenuCoinPresenter;

// One game on the ring, authored in ring order.
struct SceneSprite {
    host::Sprite sprite;                     // the game's picture; the ring shows the template
    host::Ref<host::Transform> objectSprite; // vehicle template copied into the ring
    int sceneNumber = 0;                     // also the item's object name
    std::string shadowText;
    host::Ref<host::Transform> partPrefab; // optional part shown at launch ("Anim")
    host::Vector3 size;                    // measured at build: the copy's sprite bounds
};

// The run-time record of one ring item.
class ScrollItems {
public:
    int index = 0;
    int realIndex = 0;
    host::Ref<host::Transform> transform;
    host::Ref<host::Skeleton> skeleton;
    std::vector<host::Ref<host::Transform>> wheels;
    host::Ref<host::Transform> gameName;
    host::Ref<host::RichText> gameNametmp;
    host::Vector3 nameLocalPosition;
    host::Vector3 tempnameLocalPosition;
    host::Color color;
    host::Ref<host::Renderer> renderer;
    std::vector<float> wheelYPosition;
    int gameIndex = 0;

    ScrollItems() = default;
    ScrollItems(host::Transform& item, int index, int gameIndex);

    // A flat test: the point's z is taken as the bounds' own.
    bool Overlap(host::Vector3 point) const;
    void RoateName();
    void RoateWheels(float roatation);
    void SetAnimationEnable();
};

// The main menu's game carousel: vehicles on a ring over a small turning world, three in
// view, turned by swipes and side taps; a tap on the centred one drives it off and opens
// its game behind the screenshot cover. Owns the menu-wide input switch `menuActive`.
class ScreenScroll : public host::Component, public IMenu, public IGameMenuController {
public:
    // --- ring ---------------------------------------------------------------------------
    host::Ref<host::RectTransform> stars;
    host::Ref<host::Transform> scrollBar;
    std::vector<SceneSprite> sprites;
    float time = 0;
    host::Vector3 touchPos;
    bool mouseInput = true;
    std::vector<host::Ref<host::Transform>> scrollMenuItems;
    float minus = 10;
    int num = 20;
    float startXRotation = 0;
    float lastMousePositionX = -1;
    host::Ref<host::Transform> world;
    bool start = false;
    float clickDelta = 10;
    std::vector<ScrollItems> scrollItems;
    float clickTime = 0;
    float minItemSize = 1;
    float maxItemSize = 2;
    host::Ref<host::Transform> middle;
    float radius = 5;
    float angle = 30;
    int currentIndex = 0;
    std::vector<host::RoutineHandle> menuAnimations;
    bool upspeed = false;
    bool inWaiting = false;

    // --- menu state ---------------------------------------------------------------------
    static bool& menuActive();
    float ofsetDir = 0;
    static bool GiftOnPouse() { return giftOnPouse_(); }
    bool isActive = false;
    host::AnimationCurve changeAnimation;
    bool isPaused = false;
    float timeInMenu = 0;
    host::Color backgroundColor = host::Color::white();
    host::Ref<GiftsMenu> giftsMenu;
    host::Ref<MenuCoinPresenter> menuCoinPresenter;
    host::Ref<host::Camera> mainCamera;
    host::Event<> OnMenuGenerated;

    ~ScreenScroll() override;

    // IMenu
    bool GetMenuActive() const override { return menuActive(); }
    void SetMenuActive(bool value) override { menuActive() = value; }
    // IGameMenuController
    bool GetIsActive() const override { return isActive; }
    void SetIsActive(bool value) override { isActive = value; }
    void Activate() override;

    void CreateMenuItems();
    void UpdateTrainPositioning(bool skipOfset);
    int GetIndex(int i) const;
    std::optional<int> GetOffset(int i) const;
    host::Vector3 GetPosition(int i) const;
    host::Vector3 GetOffScreenPosition(int dir) const;
    host::Quaternion GetRotation(int i) const;
    host::Vector3 GetScale(int i) const;
    bool InputDown() const;
    bool InputUp() const;
    host::Vector3 GetInputPos() const;
    host::Routine MoveTrain(int dir);
    void TrainUpdate();
    void SetWorldNature();
    void FirstPositioning();
    void Click();
    void ShowGift(bool isPaused, bool hasFocus, bool isMenuActive);

    // True from the tap that opened a game; the menu takes no further tap.
    bool launched() const { return launched_; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;

private:
    host::Routine StartMenu();
    host::Routine MoveTrainIteam(host::Ref<host::Transform> item, host::Vector3 position, host::Vector3 scale,
                                 host::Quaternion rotation);
    host::Routine ColorChange(host::Ref<host::Camera> camera, host::Color target);
    host::Routine SceneChangeAnimation(int i, int level);
    host::Routine SceneChange(int level);
    void DragStep();
    void PressStep();
    void ReleaseStep();
    void IdleMotion();
    host::Camera* MenuCamera() const;
    int ItemCount() const { return int(scrollItems.size()); }

    static bool& giftOnPouse_();
    bool launched_ = false;
    bool nudging_ = false;
};
