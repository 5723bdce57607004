#include "workshop/tuning/TuningTab.h"

#include "driving/car/CarBaseController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/System.h"
#include "shell/SceneButton.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"

using host::Input;
using host::Vector3;

// --- TabIteam -------------------------------------------------------------------------------

TabIteam::TabIteam(SceneButton&, host::Transform* lockPrefab, Vector3, int, float, host::Transform&,
                   host::Sprite, std::function<void()> clickAction, std::function<bool()> unlockCheck,
                   bool isLocked, host::Component& host, int)
    : mono(&host), lockTransfrom(lockPrefab), ClockEvent(std::move(clickAction)),
      UnlockEvent(std::move(unlockCheck)), locked(isLocked) {}

// --- TuningTab ------------------------------------------------------------------------------

TuningTab::TuningTab(std::vector<host::Sprite> items, host::Transform* lock, host::Transform& menuParent,
                     SceneButton& button, host::Component& host)
    : sprites(std::move(items)), parent(&menuParent), buttonPrefab(&button), lockPrefab(lock), mono(&host) {}

TuningTab::~TuningTab() = default;

void TuningTab::SetCar(CarBaseController& carBase, std::shared_ptr<CarDesign> design,
                       std::shared_ptr<const CarObject> data) {
    carObject = std::move(data);
    carDesign = std::move(design);
    collider = carBase.collider();
}

void TuningTab::SelectMenu() {}

void TuningTab::HideMenu() {}

void TuningTab::CreateMenu(float, float, int, int, float, float) {}

// --- the primary pointer --------------------------------------------------------------------

namespace {
bool MouseMode() {
    host::Platform p = host::System::Get().platform;
    return !(p == host::Platform::IPhone || p == host::Platform::Android);
}

bool Lifted(host::TouchPhase phase) {
    return phase == host::TouchPhase::Ended || phase == host::TouchPhase::Canceled;
}
} // namespace

Vector3 TuningTab::GetPoint(Vector3 screen) {
    host::Camera* cam = host::Camera::main();
    if (!cam) return {};
    Vector3 p = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    p.z = 0;
    return p;
}

bool TuningTab::PointerHeld() {
    if (MouseMode()) return Input::GetMouseButton(0);
    return Input::touchCount() > 0 && !Lifted(Input::GetTouch(0).phase);
}

bool TuningTab::PointerUp() {
    if (MouseMode()) return Input::GetMouseButtonUp(0);
    return Input::touchCount() > 0 && Lifted(Input::GetTouch(0).phase);
}

Vector3 TuningTab::PointerWorld() {
    if (MouseMode() || Input::touchCount() == 0) return GetPoint(Input::mousePosition());
    return GetPoint(Vector3(Input::GetTouch(0).position, 0));
}

namespace {
host::Routine ToMouseIE(host::Ref<host::Transform> target, std::function<void()> action,
                        std::function<void()> released) {
    co_await host::NextFrame{};
    if (!target) co_return;
    // A flick released within this frame never sees its drag: end it as a drop.
    if (!TuningTab::PointerHeld()) {
        if (released) released();
    } else if (action) {
        action();
    }
}
} // namespace

host::RoutineHandle TuningTab::ToMouse(host::Transform& target, std::function<void()> action,
                                       std::function<void()> released) {
    target.SetPosition(PointerWorld());
    if (!mono) return {};
    return mono->StartRoutine(ToMouseIE(&target, std::move(action), std::move(released)));
}
