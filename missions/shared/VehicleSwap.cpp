/*
 * Supplies the steps from which a vehicle builds its swap, leaving their order to the caller. Lock
 * frees the camera and holds the road's progress, DriveOut and DriveIn wait on a car's x against
 * the camera's, Bring places and shows the incoming car, and HandOver moves the callback and the
 * car's followers to it. The waits move nothing themselves: the cars must be driven and the camera
 * drifted or followed elsewhere.
 */
#include "missions/shared/VehicleSwap.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/camera/GameEffector.h"
#include "driving/car/CarBaseController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace VehicleSwap {

namespace {

float EdgeX(float screenX) {
    host::Camera* camera = host::Camera::main();
    return camera ? camera->ScreenToWorldPoint({screenX, 0, 0}).x : 0;
}

// Waits until `car` is `ahead` past the camera; with `waitWhilePaused` a paused game holds it.
host::Routine WaitPastCamera(host::Ref<CarBaseController> car, host::Ref<CameraFollowController> follower,
                             float ahead, bool waitWhilePaused) {
    // A car that disappears ends the wait, so a swap cannot hang on it.
    while (car) {
        bool held = waitWhilePaused && SceneController::stoped();
        // The test comes before the first wait, so a car already far enough ahead finishes without
        // losing a frame. With kPolice and the camera at x = 100, the old car is out at 125 and
        // the new one has caught up at 100.
        if (!held && car->transform().position().x >= CameraX(follower.get()) + ahead) co_return;
        co_await host::NextFrame{};
    }
}

} // namespace

float LeftEdge() {
    return EdgeX(0);
}

float RightEdge() {
    return EdgeX(float(host::Screen::width()));
}

host::Vector3 ScreenPoint(float x, float y) {
    host::Camera* camera = host::Camera::main();
    if (!camera) return {};
    host::Vector3 p = camera->ScreenToWorldPoint({x, y, 0});
    // The conversion returns a point at the camera's own depth setting, so z is put on the plane
    // of the game.
    p.z = 0;
    return p;
}

float CameraX(CameraFollowController* follower) {
    // The follower's own position is preferred because DriftStep moves that one, which keeps the
    // waits and the drift on the same value.
    if (follower) return follower->CurrentPosition().x;
    host::Camera* camera = host::Camera::main();
    return camera ? camera->transform().position().x : 0;
}

void DriftStep(CameraFollowController* follower, float unitsPerSecond) {
    if (!follower) return;
    // The step is scaled by the physics time step, so this belongs in a loop that runs once per
    // physics step. At kTrainDrift = 3 and 0.02 s steps the camera moves 0.06 units per call.
    follower->SetPosition(follower->CurrentPosition() +
                          host::Vector3{unitsPerSecond * host::Time::fixedDeltaTime(), 0, 0});
}

void Lock(CameraFollowController* follower, IndefeniteController* road) {
    if (follower) follower->SetTarget(nullptr);
    if (road) road->StartCarChange();
}

void Race(CarBaseController& car, bool nitro, bool superNitro) {
    CarEngineControll* engine = car.engineControlls.get();
    if (!engine) return;
    // Both boosts are set explicitly either way, so the result does not depend on what the engine
    // was doing before.
    if (nitro)
        engine->NitroOn();
    else
        engine->NitroOff();
    if (superNitro)
        engine->SuperNitroOn();
    else
        engine->SuperNitroOff();
}

void Bring(CarBaseController& car, host::Vector3 at) {
    // The position is set before the car is shown, so it does not appear for a moment at its
    // parking place.
    car.transform().SetPosition(at);
    // A parked copy waits kinematic; the incoming car must drive.
    if (host::Body* body = car.rigidbody(); body && body->type() == host::BodyType::Kinematic)
        body->SetType(host::BodyType::Dynamic);
    car.object().SetActive(true);
}

host::Routine DriveOut(host::Ref<CarBaseController> old, host::Ref<CameraFollowController> follower,
                       Pace pace) {
    return WaitPastCamera(std::move(old), std::move(follower), pace.exitAhead, pace.waitWhilePaused);
}

host::Routine DriveIn(host::Ref<CarBaseController> incoming, host::Ref<CameraFollowController> follower,
                      Pace pace) {
    return WaitPastCamera(std::move(incoming), std::move(follower), pace.catchUp, pace.waitWhilePaused);
}

void HandOver(SceneController* runner, CarBaseController& from, CarBaseController& to) {
    if (&from == &to) return;
    // A mode's armed callback must report from the car that now drives.
    if (TakeCallBack armed = from.triggerCallBack()) {
        // The old car is disarmed before the new one is armed, so one item is not reported through
        // both. Without an armed callback, whatever the new car has is left as it is.
        from.SetTriggerCallBack(nullptr);
        to.AddTriggerCallBack(std::move(armed));
    }
    // Pauses, gifts and the map act on the runner's car.
    if (runner) runner->InitCar(to);
    for (GameEffector* effector : host::FindComponents<GameEffector>(true))
        effector->InitCar(to);
}

void Busy(CarBaseController& car, bool busy) {
    if (car.processObserver) car.processObserver->ForceSetProcess(busy);
}

} // namespace VehicleSwap
