#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kit/animation/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "services/ToolKinds.h"

class CarBaseController;
class CarDesign;
class SceneButton;
struct CarObject;

// One menu button of a tab: a clone of the button template showing one picture.
class TabIteam : public host::Tracked {
public:
    TabIteam(SceneButton& buttonPrefab, host::Transform* lockPrefab, host::Vector3 position, int sort,
             float size, host::Transform& parent, host::Sprite sprite, std::function<void()> clickAction,
             std::function<bool()> unlockCheck, bool locked, host::Component& mono, int price);

    host::Ref<host::Component> mono;
    Animation::AnimationController animation;
    host::Ref<host::Transform> transform;
    host::Ref<host::Transform> lockTransfrom;
    std::function<void()> ClockEvent; // every click
    std::function<bool()> UnlockEvent;
    bool locked = false;

private:
    void Click();
    host::Vector3 restScale_; // the scale as created, which the pop-in also ends on
};

// A page of the tuning garage: a row layout of picture buttons on an arc, shown with a pop-in
// and hidden at once, and a Selector acting on the picked button. A plain object; the garage
// hosts its routines (`mono`) and runs its frame step while it is open.
//
// A concrete tab's constructor ends by calling its own CreateMenu() (a base constructor
// cannot reach the derived one).
class TuningTab : public host::Tracked {
public:
    TuningTab(std::vector<host::Sprite> sprites, host::Transform* lockPrefab, host::Transform& parent,
              SceneButton& buttonPrefab, host::Component& mono);
    ~TuningTab() override;

    std::vector<host::Sprite> sprites;
    host::Ref<host::Transform> parent;
    std::vector<host::Vector3> menuSizes;
    host::Ref<SceneButton> buttonPrefab;
    host::Ref<host::Transform> lockPrefab;
    Animation::AnimationController animation;
    host::Ref<host::Component> mono;
    std::shared_ptr<const CarObject> carObject;
    std::shared_ptr<CarDesign> carDesign;
    host::Ref<host::Collider> collider;
    bool isDruging = false;
    host::Vector3 drugOldPosition;
    host::Ref<host::Transform> menuTransfrom;
    std::vector<host::Ref<host::Transform>> menu; // nothing reads it
    TunningButton tunningButton = TunningButton::color;
    bool inProcess = false;                       // nothing reads it
    bool isInAnimation = false;                   // nothing reads it
    std::vector<std::unique_ptr<TabIteam>> items; // the menu's buttons, in menu order

    virtual void SetCar(CarBaseController& carBase, std::shared_ptr<CarDesign> carDesign,
                        std::shared_ptr<const CarObject> carObject);
    virtual void Update() = 0;
    virtual void CreateMenu() = 0;
    virtual void Selector(int index) = 0;
    // Ends a drag from this tab that is running or about to start, so the next one can start.
    virtual void CancelDrug() {}

    void SelectMenu();
    void HideMenu();
    void CreateMenu(float size, float offset, int sort, int stringSize, float hightOffset, float height);

    // The main camera's world point of a screen position, z 0.
    static host::Vector3 GetPoint(host::Vector3 screen);
    // Puts `target` at the pointer, waits one frame, then runs `action`; runs `released`
    // instead when the pointer went up meanwhile, so a quick flick still ends its drag.
    host::RoutineHandle ToMouse(host::Transform& target, std::function<void()> action,
                                std::function<void()> released);

    // The primary pointer: mouse button 0 on desktops, the first touch on phones (a
    // cancelled touch counts as lifted).
    static bool PointerHeld();
    static bool PointerUp();
    static host::Vector3 PointerWorld();

protected:
    // The class name the menu object is named after.
    virtual const char* MenuName() const = 0;

private:
    void PopInDone();
    std::vector<host::RoutineHandle> popIn_; // the running pop-in's steps
};
