/*
 * Turns the panel's buttons into calls on the flown plane and swaps it for the other one.
 * carController holds the planes, and SetActiveCar keeps currentCar and _carController in step;
 * the button handlers reach the plane through Current(). A swap runs as a routine: the old plane
 * leaves to the right, the other enters from the left, and then the panel, road and camera are
 * moved to it. Meanwhile inProcess blocks the buttons, and the planes read it to hold their roll
 * timer.
 */
#include "missions/plane/PlaneControlls.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/scene/SceneController.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "workshop/Washing.h"

void PlaneControlls::SetCar(host::Transform* car) {
    // Two slots even for one plane: the set-up writes element 1 (a one-plane scene flies it
    // from both).
    if (carController.size() < 2) carController.resize(2);
    PlaneController* plane = car ? car->object().GetComponent<PlaneController>() : nullptr;
    // The first call fills slot 0 and activates nothing; a later call fills slot 1 and makes that
    // plane the flown one. Given the same plane twice, both slots hold it.
    if (carController[0]) {
        carController[1] = plane;
        SetActiveCar(1);
    } else {
        carController[0] = plane;
    }
}

void PlaneControlls::SetCar(const std::vector<host::Ref<CarBaseController>>& cars) {
    carController.clear();
    for (const auto& c : cars) {
        auto* plane = dynamic_cast<PlaneController*>(c.get());
        // A hidden plane has had no creation step yet; a swap races it before it shows.
        if (plane) plane->ForceAwake();
        // A car that is not a plane still takes a slot, as null, so slot numbers match the
        // positions in cars.
        carController.emplace_back(plane);
    }
}

void PlaneControlls::SetActiveCar(int index) {
    if (index < 0 || std::size_t(index) >= carController.size()) return;
    // The slot becomes current even when it is empty; Current() is then null and the buttons do
    // nothing.
    currentCar = index;
    PlaneController* plane = carController[std::size_t(index)].get();
    _carController = plane;
    if (!plane) return;
    if (host::Camera* camera = host::Camera::main()) {
        host::Vector3 p = plane->transform().position();
        // The plane takes the camera's x but keeps its own height.
        plane->transform().SetPosition({camera->transform().position().x, p.y, 0});
    }
}

PlaneController* PlaneControlls::Current() const {
    return _carController.get();
}

void PlaneControlls::MotorTurn(bool motor) {
    if (inProcess) return;
    if (PlaneController* plane = Current()) plane->MotorTurn(motor);
}

void PlaneControlls::DeadPetl(bool dead) {
    if (inProcess) return;
    if (PlaneController* plane = Current()) {
        plane->MotorTurn(dead);
        plane->upMove = dead;
    }
}

void PlaneControlls::PlaneJump() {
    PlaneController* plane = Current();
    // A running stunt moves the plane itself, so a swing on top of it is refused. Despite the
    // name, this starts the swing; the pilot's jump is JumpFromPlane.
    if (inProcess || !plane || plane->inProcess()) return;
    if (plane->planeRollJump) plane->planeRollJump->Jump();
}

void PlaneControlls::JumpFromPlane() {
    if (inProcess) return;
    // No stunt test here, because the plane makes it itself.
    if (PlaneController* plane = Current()) plane->JumpFromPlane();
}

void PlaneControlls::PlaneWash() {
    // A wash during a swap would park a plane the swap still flies; a refused wash must
    // leave the trail showing.
    PlaneController* plane = Current();
    if (inProcess || !plane || plane->inProcess()) return;
    // An authored controller wins, then one on this object, then one found in the scene; the
    // result is kept for the next press.
    if (!washingController) washingController = GetComponent<WashingController>();
    if (!washingController) washingController = host::FindComponent<WashingController>();
    WashingController* wash = washingController.get();
    if (!wash) return;
    wash->car = plane;
    if (!wash->WashGame(true)) return;
    host::Ref<host::TrailRenderer> trail = plane->trail;
    if (trail) trail->SetEnabled(false);
    // The Ref is copied into the action, so the trail shown again is the one hidden here, even if
    // another plane is current by then.
    if (SpreyController* station = wash->spreyController.get())
        station->action = [trail] {
            if (trail) trail->SetEnabled(true);
        };
}

int PlaneControlls::OtherPlane() const {
    PlaneController* now = Current();
    // With planes A and B and currentCar 1, slot 1 is skipped and 0 is returned. With A in both
    // slots, p equals now each time and the result is -1.
    for (int i = int(carController.size()) - 1; i >= 0; --i) {
        PlaneController* p = carController[std::size_t(i)].get();
        if (i != currentCar && p && p != now) return i;
    }
    return -1;
}

void PlaneControlls::ChangePlane() {
    PlaneController* plane = Current();
    // One plane: nothing to swap with.
    if (inProcess || !plane || plane->inProcess() || OtherPlane() < 0) return;
    // IEChangePlane uses the current plane before its first test for null, so it must be started
    // behind the checks above.
    StartRoutine(IEChangePlane());
}

host::Routine PlaneControlls::IEChangePlane() {
    // Out at 5 units/s until 20 past the camera, in at 10 until 0.1 short of it; the new
    // plane comes in 4 left of the view at the height the old one flew.
    host::Ref<PlaneController> old(Current());
    const host::Vector3 start = old->transform().position();
    const float speed = VehicleSwap::kPlaneExitDrift;
    // Set before the first wait, so a second press cannot start another swap alongside this one.
    inProcess = true;
    co_await host::NextFrame{};
    if (!old) co_return;
    host::Ref<CameraFollowController> camera(cameraFollowController());
    VehicleSwap::Race(*old, true, true);
    VehicleSwap::Lock(camera.get(), indefeniteController());
    // A paused game holds the whole routine, its end tests too.
    for (;;) {
        if (SceneController::stoped()) {
            co_await host::NextFrame{};
            continue;
        }
        if (!old || old->transform().position().x >= VehicleSwap::CameraX(camera.get()) + 20) break;
        // Keeps a roll from falling due while the plane is flying out.
        old->deadTime = 0;
        VehicleSwap::DriftStep(camera.get(), speed);
        co_await host::NextPhysicsStep{};
    }
    // Looked up after the flight out, and before SetActiveCar, while currentCar still names the
    // old plane.
    const int index = OtherPlane();
    if (!old || index < 0) co_return;
    host::Ref<PlaneController> incoming = carController[std::size_t(index)];
    old->object().SetActive(false);
    VehicleSwap::Race(*old, false, false);
    VehicleSwap::Bring(*incoming, {VehicleSwap::LeftEdge() - 4, start.y, 0});
    VehicleSwap::Race(*incoming, true, true);
    for (;;) {
        if (SceneController::stoped()) {
            co_await host::NextFrame{};
            continue;
        }
        // The loop also ends if the incoming plane is destroyed, which is why it is tested again
        // below.
        if (!incoming || incoming->transform().position().x >= VehicleSwap::CameraX(camera.get()) - 0.1f)
            break;
        VehicleSwap::DriftStep(camera.get(), speed + 5);
        co_await host::NextPhysicsStep{};
    }
    if (!incoming) co_return;
    VehicleSwap::Race(*incoming, false, false);
    // The plane may have been put away with its pedal held; cleared, it starts in level flight
    // with a fresh roll timer.
    incoming->upMove = false;
    incoming->deadTime = 0;
    // This also sets the plane to the main camera's x, which closes the last 0.1 of the approach.
    SetActiveCar(index);
    if (IndefeniteController* road = indefeniteController()) road->SetCar(&incoming->transform());
    if (CameraFollowController* follow = camera.get()) follow->SetTarget(&incoming->transform());
    SceneController* runner = GetComponent<SceneController>();
    if (!runner) runner = host::FindComponent<SceneController>(true);
    if (old) VehicleSwap::HandOver(runner, *old, *incoming);
    TakeCar(*incoming);
    // The buttons stay blocked for one more frame after the hand-over.
    co_await host::NextFrame{};
    inProcess = false;
}
