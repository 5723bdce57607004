/*
 * Carries out the train panel's orders: passengers, track sections, the dash, washing and the swap
 * to a fresh train. A passenger order goes to the road while a seat is free; a full train is
 * exchanged by ChangeTrain, a routine spread over many physics steps. The busy state joins
 * _inProcess, held during a swap, with the train's inCave, which AddSection sets and the train
 * clears at the section's exit. Handles turn null when their object is destroyed, so the routines
 * check them again after waiting.
 */
#include "missions/train/TrainControll.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/Road.h"
#include "driving/scene/SceneController.h"
#include "driving/spawning/Collector.h"
#include "kit/animation/AnimationController.h"
#include "missions/shared/VehicleSwap.h"
#include "missions/train/TrainTaker.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "workshop/DurtController.h"
#include "workshop/Washing.h"

bool TrainControll::inProcess() const {
    return _inProcess || (trainController && trainController->inCave);
}

void TrainControll::SetCar(const std::vector<host::Ref<CarBaseController>>& cars) {
    // The parked train never had its creation step.
    for (auto& car : cars)
        if (CarBaseController* c = car.get()) c->ForceAwake();
    // The first train in the list becomes both the panel's train and the base panel's car. Without
    // one, both handles keep their former values.
    for (auto& car : cars)
        if (auto* train = dynamic_cast<TrainCarController*>(car.get())) {
            trainController = train;
            _carController = train;
            return;
        }
}

void TrainControll::OnEnable() {
    if (trainController) _carController = trainController;
}

// True while the motor runs and the taker is busy taking. A jump in progress, a swap or a section
// makes it false.
bool TrainControll::Approaching() const {
    TrainCarController* train = trainController.get();
    if (!train || !train->motor() || _inProcess || train->inCave) return false;
    TakeBehaviour* taker = train->takeBehaviour.get();
    JumpBehaviour* jump = train->JumpBehaviour();
    return taker && taker->isTaking && !(jump && jump->inProcess());
}

void TrainControll::ShowJumpButton() {
    if (!Approaching()) {
        ControllsBase<TrainCarController>::ShowJumpButton();
        return;
    }
    if (!jumpButton) return;
    // Set even when the follow routine already runs, since that routine stops once canJump is
    // false. The next check keeps a second routine from moving the same button.
    canJump = true;
    if (jumpFollow_.Running()) return;
    jumpFollow_ = StartRoutine(ShowWhileApproaching());
}

host::Routine TrainControll::ShowWhileApproaching() {
    host::Ref<host::RectTransform> button = jumpButton;
    if (!button) co_return;
    button->object().SetActive(true);
    button->transform().SetLocalScale({1, 1, 1});
    // The button follows the train frame by frame until canJump is cleared, the approach ends or
    // the button is destroyed. Its area is 1.5 times the sprite's bounds, so a sprite of 4 by 2
    // gives 6 by 3.
    while (button && canJump && Approaching()) {
        if (TrainCarController* train = trainController.get())
            if (host::SpriteRenderer* sprite = train->spriteRenderer()) {
                host::Bounds b = sprite->bounds();
                b.size = b.size * 1.5f;
                SetButtonPosition(*button, b);
            }
        co_await host::NextFrame{};
    }
    if (!button) co_return;
    button->object().SetActive(false);
    if (canJump) OfferJumpWhenFree(); // stopped at the passenger, still before the barrier
}

WashingController* TrainControll::Washer() {
    if (!washingController) washingController = object().GetComponent<WashingController>();
    return washingController.get();
}

void TrainControll::GetCharecter() {
    TrainCarController* train = trainController.get();
    if (inProcess() || !train || train->inProcess()) return;
    host::Ref<TrainControll> self(this);
    ProcessingPass(
        [self] {
            if (self) self->PassengerOrder();
        },
        true);
}

// Reads the train and its seats anew instead of relying on the checks in GetCharecter. One free
// seat is enough for a passenger order; with none, the train is swapped. A train without any
// figures also counts as full.
void TrainControll::PassengerOrder() {
    TrainCarController* train = trainController.get();
    if (!train) return;
    if (!train->inProcess() && train->CountFree() > 0) {
        IndefeniteController* road = indefeniteController();
        if (!road) return;
        road->carManager = this; // the road's new passenger becomes this panel's item
        road->AddCharecter(0, train->takeBehaviour, {});
    } else if (train->CountFree() == 0 && !inProcess()) {
        StartRoutine(ChangeTrain());
    }
}

void TrainControll::TurnNitro(bool motor) {
    if (inProcess()) return;
    TrainCarController* train = trainController.get();
    if (!train || !train->engineControlls) return;
    if (motor)
        train->engineControlls->NitroOn();
    else
        train->engineControlls->NitroOff();
}

void TrainControll::AddSection(TrainRoadPlaceType section) {
    TrainCarController* train = trainController.get();
    if (inProcess() || !train || train->inProcess() || train->uiShow) return;
    IndefeniteController* road = indefeniteController();
    if (!road) return;
    road->AddPlaceAsRoad(int(section));
    // Set at the request, before the train reaches the section, so inProcess() already refuses
    // another section, a passenger, nitro or a wash.
    train->inCave = true;
}

void TrainControll::SetConave() {
    AddSection(TrainRoadPlaceType::cave);
}

void TrainControll::SetAquarium() {
    AddSection(TrainRoadPlaceType::aquapark);
}

void TrainControll::SnakeJump() {
    TrainCarController* train = trainController.get();
    // A second dash would make the body dynamic under the first one's moves.
    if (!train || dash_.Running()) return;
    dash_ = train->StartRoutine(Dash(host::Ref<TrainCarController>(train)));
}

host::Routine TrainControll::Dash(host::Ref<TrainCarController> train) {
    host::Body* body = train ? train->rigidbody() : nullptr;
    if (!body) co_return;
    body->SetType(host::BodyType::Kinematic);
    host::Vector2 target = body->position() + host::Vector2{5, 0};
    float t = 0;
    // Each step covers the fraction t of the distance still left. With a physics step of 0.02 the
    // first move is 2% of 5, or 0.1, and the next is 4% of the remaining 4.9. On the last step t
    // is clamped to 1, which lands on the target.
    while (t < 1) {
        t += host::Time::fixedDeltaTime();
        host::Vector2 p = body->position();
        body->MovePosition(p + (target - p) * host::Mathf::Clamp01(t));
        co_await host::NextPhysicsStep{};
        if (!train) co_return;
    }
    body->SetType(host::BodyType::Dynamic);
}

void TrainControll::SimulateParticle() {
    if (TrainCarController* train = trainController.get()) train->SimulateParticle();
}

void TrainControll::WashCar() {
    TrainCarController* train = trainController.get();
    if (inProcess() || !train) return;
    WashingController* wash = Washer();
    if (!wash) return;
    // Being active is what marks a seat as taken, so the seated figures are listed before they are
    // hidden. The station's action keeps its own copy of the list and shows exactly those again. A
    // refused wash returns before anything is hidden.
    std::vector<host::Ref<host::Transform>> shown;
    for (auto& figure : train->charecters)
        if (figure && figure->object().activeSelf()) shown.push_back(figure);
    wash->car = train;
    if (auto* puff = train->particleSystem.get()) puff->Clear();
    if (!wash->WashGame(true)) return;
    if (SpreyController* station = wash->spreyController.get())
        station->action = [shown] {
            for (auto& figure : shown)
                if (figure) figure->object().SetActive(true);
        };
    for (auto& figure : shown)
        if (figure) figure->object().SetActive(false);
}

// An item named like one of the train's figures is hidden, and `again` runs at once if given.
// Another name, no item or no train makes `action` run after 0.1 seconds.
void TrainControll::IsAvilableCharecter(std::function<void()> action, std::function<void()> again) {
    host::Transform* current = item();
    TrainCarController* train = trainController.get();
    bool matches = false;
    if (current && train)
        for (auto& figure : train->charecters)
            if (figure && figure->object().name == current->object().name) matches = true;
    if (!matches) {
        Animation::AnimationController later;
        later.WaitFor(*this, std::move(action), 0.1f);
        return;
    }
    current->object().SetActive(false);
    if (again) again();
}

host::Bounds TrainControll::CalculateLocalBounds(host::Transform& t) {
    t.SetRotation(host::Quaternion::Identity());
    host::Bounds bounds;
    bool any = false;
    host::Vector3 lo, hi;
    for (host::Renderer* r : object().GetComponentsInChildren<host::Renderer>()) {
        host::Bounds b = r->bounds();
        host::Vector3 bmin = b.min() - t.position(), bmax = b.max() - t.position();
        // The first box seeds lo and hi, so their starting values never widen the result. Boxes
        // from -1 to 2 and from 1 to 5 along x give lo -1 and hi 5, hence centre 2 and size 6.
        if (!any) {
            lo = bmin;
            hi = bmax;
            any = true;
            continue;
        }
        lo = {std::min(lo.x, bmin.x), std::min(lo.y, bmin.y), std::min(lo.z, bmin.z)};
        hi = {std::max(hi.x, bmax.x), std::max(hi.y, bmax.y), std::max(hi.z, bmax.z)};
    }
    if (!any) return bounds;
    bounds.center = (lo + hi) * 0.5f;
    bounds.size = hi - lo;
    return bounds;
}

host::Routine TrainControll::WhilePaused() {
    while (SceneController::stoped())
        co_await host::NextFrame{};
}

// The train swap. Numbers of the choreography, per physics step: the camera drifts at
// kTrainDrift; the old train leaves once 15 past the camera; the new one comes in 1 above the
// road 2 left of the view's top-left corner and is caught up within 1 behind the camera. A
// paused game holds the routine frame by frame.
host::Routine TrainControll::ChangeTrain() {
    // Set before the first wait, so another press cannot start a second swap. Each early exit
    // below must clear it, or the panel would stay busy.
    _inProcess = true;
    host::Ref<TrainCarController> old(trainController);
    host::Ref<CameraFollowController> follower(cameraFollowController());
    if (host::Camera* camera = host::Camera::main())
        if (auto* f = camera->object().GetComponent<CameraFollowController>()) follower = f;
    if (!old) {
        _inProcess = false;
        co_return;
    }
    VehicleSwap::Lock(follower.get(), indefeniteController());
    VehicleSwap::Race(*old, false, true);
    if (Collector* collector = old->collector.get()) {
        collector->SetEnabled(false);
        collector->isCollecting = false;
    }
    // Calls and work wait for the swap; the old train is destroyed, so it is never cleared.
    VehicleSwap::Busy(*old, true);
    co_await host::NextPhysicsStep{};

    while (true) {
        co_await WhilePaused();
        // With the camera at x 100, the loop ends once the old train reaches 115. A destroyed
        // train ends it too, and the check after the loop tells the two cases apart.
        if (!old || old->transform().position().x - VehicleSwap::CameraX(follower.get()) >= 15) break;
        VehicleSwap::DriftStep(follower.get(), VehicleSwap::kTrainDrift);
        co_await host::NextPhysicsStep{};
    }
    if (!old) {
        _inProcess = false;
        co_return;
    }

    // Makes a copy only if none is waiting. Clearing the field then takes the copy away from the
    // old train, which is destroyed further down.
    old->GetClone();
    host::Ref<host::SceneObject> copy(old->trainControllerClone);
    old->trainControllerClone = nullptr;
    if (!copy) {
        _inProcess = false;
        co_return;
    }
    copy->transform().SetParent(old->transform().parent());
    host::Vector3 corner =
        VehicleSwap::ScreenPoint(0, float(host::Screen::height())) - host::Vector3{2, 0, 0};
    // Starts as the corner itself, so without a road the new train still gets a position.
    host::Vector3 at = corner;
    if (IndefeniteController* road = indefeniteController())
        if (Road* r = road->road()) {
            host::Vector3 normal;
            r->GetNearPosition(corner, at, normal);
        }
    at = at + host::Vector3{0, 1, 0};
    at.z = 0;
    copy->transform().SetPosition(at);
    co_await WhilePaused();
    co_await host::NextPhysicsStep{};
    if (!copy || !old) {
        _inProcess = false;
        co_return;
    }
    auto* fresh = copy->GetComponent<TrainCarController>();
    if (!fresh) {
        _inProcess = false;
        co_return;
    }
    VehicleSwap::Bring(*fresh, copy->transform().position());
    co_await WhilePaused();
    co_await host::NextPhysicsStep{};
    host::Ref<TrainCarController> incoming(fresh);
    if (!incoming || !old) {
        _inProcess = false;
        co_return;
    }
    trainController = incoming;
    // The copy constructor leaves out the kept copy, so the incoming train needs one of its own
    // for the next swap.
    incoming->GetClone();
    if (incoming->engineControlls) incoming->engineControlls->SuperNitroOn();
    if (IndefeniteController* road = indefeniteController()) road->SetCar(&incoming->transform());
    VehicleSwap::HandOver(object().GetComponent<SceneController>(), *old, *incoming);

    while (true) {
        co_await WhilePaused();
        // The new train catches up under super nitro while the camera drifts on. With the camera
        // at x 200, the loop ends once the train is at 199 or beyond.
        if (!incoming || VehicleSwap::CameraX(follower.get()) - incoming->transform().position().x <= 1)
            break;
        VehicleSwap::DriftStep(follower.get(), VehicleSwap::kTrainDrift);
        co_await host::NextPhysicsStep{};
    }
    if (!incoming) {
        _inProcess = false;
        co_return;
    }

    // The old train goes for good: kept hidden, every swap would leave one more behind.
    if (old) {
        old->object().SetActive(false);
        host::Destroy(old->object());
    }
    // No wait follows, so the check above holds to the end. _inProcess is cleared last, after
    // camera, road and panel have all been pointed at the new train.
    TrainCarController& train = *incoming;
    if (follower) follower->SetTarget(&train.transform());
    if (train.engineControlls) train.engineControlls->SuperNitroOff();
    if (IndefeniteController* road = indefeniteController()) road->SetCar(&train.transform());
    ControllsBase<TrainCarController>::SetCar(&train.transform());
    TakeCar(train);
    if (DurtController* dirt = train.durtController()) dirt->getDurt = true;
    _inProcess = false;
}
