/*
 * Switches a car between driving and standing parked. Parking turns off the controls, engine,
 * sound and collider, makes the body static, freezes the camera and shows the parked look; driving
 * runs the same steps the other way. Some states are saved in members on parking and restored on
 * driving, so the calls belong in pairs with parking first. A car with a skeleton also gets a
 * delayed animation freeze, kept in freeze_ so that driving can cancel it.
 */
#include "driving/parking/CarDrivingSwitcher.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "kit/animation/AnimationController.h"
#include "kit/night/NightModeController.h"
#include "kit/utility/TransformUtility.h"
#include "missions/train/TrainCarController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "progression/WinterManager.h"

namespace {
// Accepts null so that lookup results can be passed straight in for cars that lack the part.
void Show(host::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

CarDrivingSwitcher::CarDrivingSwitcher(CarBaseController& carController, CameraFollowController* cameraFollow,
                                       std::vector<host::Ref<host::Transform>> cars, host::Component& host)
    : carController(carController), car(carController.transform()), cars(std::move(cars)),
      cameraFollow(cameraFollow), _host(host) {}

// The flag means driving, so the sprite shows only when it is false, and not at all for a car with
// a fake body. The controller is read without a check here; EnableCarDriving has already checked
// it.
void CarDrivingSwitcher::SetCarSprite(bool enabled) {
    if (!car) return;
    if (auto* sprite = car->object().GetComponent<host::SpriteRenderer>())
        sprite->SetEnabled(!enabled && !carController->fakeBody);
}

void CarDrivingSwitcher::EnableCarDriving(bool enabled, bool carHide) {
    CarBaseController* c = carController.get();
    if (!c) return;
    host::Transform& root = c->transform();

    c->OnWashOrTune();
    c->InGarage = !enabled;
    if (c->controlls) c->controlls->ToggleControls(enabled);

    // With a non-empty list, SetCarSprite works on its first entry instead of the controller's own
    // transform.
    if (!cars.empty()) car = cars.front();

    if (auto* fake = c->fakeBody.get()) {
        // The active state is saved before the fake body is forced on. Parking twice in a row
        // would save the forced state and lose the first one.
        if (!enabled) {
            fakeBodyState = fake->object().activeSelf();
            fake->object().SetActive(true);
        } else {
            fake->object().SetActive(fakeBodyState);
        }
    }

    if (c->body()) Show(TransformUtility::Find("Charecter", c->body()), enabled);
    Show(TransformUtility::Find("Friends", &root), enabled);
    if (enabled && c->bubbles) host::Destroy(c->bubbles->object());

    if (c->light) {
        Show(c->flasher(), enabled);
        // This sets the light by the driving flag alone; when the car drives and a night
        // controller exists, its turnedOn then decides.
        c->light->object().SetActive(enabled);
        if (enabled)
            if (auto* night = NightModeController::instante().get())
                c->light->object().SetActive(night->turnedOn);
    }

    for (auto& wheel : c->runtimeTuningWheels)
        if (wheel) wheel->object().SetActive(enabled);

    // With carHide the whole body is switched, together with the sprite. Without it only the child
    // named Body is, and the other children of the body are left as they are.
    if (carHide) {
        if (c->body()) c->body()->object().SetActive(enabled);
        SetCarSprite(enabled);
    } else if (c->body()) {
        if (host::Transform* body = c->body()->FindChild("Body")) body->object().SetActive(enabled);
    }

    host::Transform* wheels = root.FindChild("Wheels");
    if (c->_skeletonAnimator) {
        if (enabled) {
            // A park's pending freeze must not catch the car that drives again.
            if (freeze_.Running()) freeze_.Stop();
            freeze_ = {};
            // The freeze may already have run and set this to 0, in which case stopping the
            // routine alone would leave the animation still.
            if (c->_carSkeleton) c->_carSkeleton->timeScale = 1;
            if (c->clutch) c->clutch->turnOn = true;
            if (c->engineControlls) c->engineControlls->TurnOn();
        } else {
            if (c->clutch) c->clutch->turnOn = false;
            if (c->engineControlls) {
                c->engineControlls->TurnOff();
                c->engineControlls->NitroOff();
            }
            if (c->_carSkeleton) {
                c->_skeletonAnimator->PlayAnimation(CarState::stoped, true);
                host::Ref<CarBaseController> parked(c);
                if (_host) {
                    Animation::AnimationController toolkit;
                    // The freeze is deferred because setting timeScale to 0 at once would hold the
                    // stop animation at its start. The callback keeps a Ref, as the car may be
                    // destroyed during the wait. Without a _host to run it, no freeze is
                    // scheduled.
                    freeze_ = toolkit.WaitFor(
                        *_host,
                        [parked] {
                            if (!parked) return;
                            if (parked->_carSkeleton) parked->_carSkeleton->timeScale = 0;
                            if (parked->clutch) parked->clutch->turnOn = false;
                        },
                        1);
                }
            }
        }
        if (c->spriteRenderer()) SetCarSprite(enabled);
        // These wheels belong to the parked look: shown when parked and hidden when driving, the
        // reverse of runtimeTuningWheels above.
        if (wheels)
            for (host::Transform* w : wheels->children()) {
                w->object().SetActive(!enabled);
                if (auto* sprite = w->object().GetComponent<host::SpriteRenderer>(); sprite && sprite->sprite)
                    sprite->sortingLayerName = "wheel";
            }
    }

    // Cars without a skeleton skipped the branch above and get the same wheel switch here, unless
    // hideRuntime is set.
    if (!c->_skeletonAnimator && !c->hideRuntime && wheels)
        for (host::Transform* w : wheels->children())
            w->object().SetActive(!enabled);

    // A train swaps more parts: parking shows BodyTrain on the train and on each wagon, while
    // driving shows Charecters on the entries of the list.
    if (auto* train = dynamic_cast<TrainCarController*>(c)) {
        Show(TransformUtility::Find("BodyTrain", &train->transform()), !enabled);
        for (auto& vagon : train->vagons)
            if (vagon) Show(TransformUtility::Find("BodyTrain", vagon.get()), !enabled);
        for (auto& entry : cars)
            if (entry) Show(TransformUtility::Find("Charecters", entry.get()), enabled);
    }

    host::Log::Info(root.object().name + " Name");

    if (host::Renderer* mesh = c->renderer()) {
        // Saved on parking and restored on driving, so a renderer that was off before parking is
        // not turned on by the return to the road.
        if (!enabled) {
            meshRendererChange = mesh->enabled();
            mesh->SetEnabled(false);
        } else {
            mesh->SetEnabled(meshRendererChange);
        }
    }

    // A static body is not moved by gravity or forces, so the car stays where it is parked.
    if (host::Body* body = c->rigidbody())
        body->SetType(enabled ? host::BodyType::Dynamic : host::BodyType::Static);
    // Wheels on joints ride with the parked car: dynamic, they would be pulled back to their
    // road-size anchors on a stage that scales the car.
    for (auto& joint : c->phisicsWheels())
        if (host::Body* wheel = joint ? joint->attachedBody() : nullptr)
            wheel->SetType(enabled ? host::BodyType::Dynamic : host::BodyType::Kinematic);

    if (auto* audio = c->audioSource()) audio->SetEnabled(enabled);
    if (auto* dirt = c->durtController()) {
        dirt->SetEnabled(enabled);
        dirt->InitTexture();
    }
    c->SetEnabled(enabled);
    // Nitro goes off in both directions, which also covers cars without a skeleton; no boost
    // carries over the switch.
    if (c->engineControlls) c->engineControlls->NitroOff();
    if (auto* collider = c->collider()) collider->SetEnabled(enabled);

    if (WinterManager* winter = WinterManager::Instance()) winter->moveWithCamera = enabled;

    if (!enabled) {
        if (cameraFollow) cameraFollow->FreezeCamera();
    } else {
        // A rotation taken on while parked is dropped before the camera follows again.
        root.SetRotation(host::Quaternion::Identity());
        if (cameraFollow) cameraFollow->UnfreezeCamera();
    }
}
