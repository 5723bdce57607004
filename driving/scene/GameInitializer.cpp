/*
 * Brings up the driving scene from three templates that load independently: the tuning garage, the
 * vehicle and the wash station. Each completion callback stores its result in a member, and the
 * WaitForObject routine waits until all three are there before it wires them into sceneData. The
 * wiring runs in steps spread over several frames, with the cars near the end. Reset runs the same
 * wiring again on the objects already created, without loading anything.
 */
#include "driving/scene/GameInitializer.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneSetups.h"
#include "kit/animation/AnimationController.h"
#include "platform/core/Guard.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

namespace {
// After a swap the runner drives another car than the set-up's choice; a level reset must
// not hand the landing effects and the wash back to the parked one. Asked before the cars
// are wired, so the first wiring keeps the set-up's choice.
CarBaseController* DrivenCar(const SceneData& data, const std::vector<host::Ref<CarBaseController>>& cars,
                             bool first) {
    if (SceneController* runner = data.sceneController.get())
        if (CarBaseController* driven = runner->carController()) return driven;
    if (cars.empty()) return nullptr;
    // This is reached when the runner has no car yet. With cars A and B, the wash asks with first
    // set and gets A, while WireCars asks without it and gets B.
    return first ? cars.front().get() : cars.back().get();
}
} // namespace

void GameInitializer::OnCreate() {
    sceneData.InitControlls();
    sceneData.InitCarInitials();
    // The callbacks can run after this component is gone, so they capture a Ref and test it before
    // touching any member.
    host::Ref<GameInitializer> self(this);
    auto& assets = host::assets();
    assets.LoadTemplateAsync(carTuningSceneResurce)->OnCompleted([self](host::AssetRequest& r) {
        if (!self) return;
        if (!r.asset()) {
            host::Log::Error("GameInitializer: no tuning garage template " + self->carTuningSceneResurce);
            return;
        }
        host::SceneObject& garage =
            host::Instantiate(*r.asset(), {-100, -200, 0}, host::Quaternion::Identity());
        self->carTuning = garage.GetComponentInChildren<CarTuning>(true);
        if (self->carTuning) {
            // The car is handed over before Init, so it is already in place when the garage sets
            // itself up.
            self->carTuning->carObject = self->carObject;
            self->carTuning->Init();
        }
    });
    assets.LoadTemplateAsync(sceneResurce)->OnCompleted([self](host::AssetRequest& r) {
        if (!self) return;
        if (!r.asset()) {
            host::Log::Error("GameInitializer: no vehicle template " + self->sceneResurce);
            return;
        }
        host::SceneObject& vehicle = host::Instantiate(*r.asset());
        auto* setups = vehicle.GetComponent<SceneSetups>();
        // A car named by SceneSetups takes precedence. Otherwise the cars are the direct children
        // of the first child called "Cars" that carry a CarBaseController, in child order. That
        // order matters, because DrivenCar picks the front or the back of this list.
        self->carBase.clear();
        if (setups && setups->car) {
            self->carBase.emplace_back(setups->car.get());
        } else {
            for (auto* child : vehicle.transform().children()) {
                if (child->object().name != "Cars") continue;
                for (auto* carObject : child->children())
                    if (auto* car = carObject->object().GetComponent<CarBaseController>())
                        self->carBase.emplace_back(car);
                break;
            }
        }
        if (self->carBase.empty())
            host::Log::Error("GameInitializer: " + self->sceneResurce + " holds no car");
        // Set in the same callback that fills carBase, so the sound controller is already there
        // when WaitForObject gets past its wait and passes it to the wash.
        if (setups) self->sceneData.gameSoundController = setups->gamesound;
    });
    assets.LoadTemplateAsync(washingSceneResurce)->OnCompleted([self](host::AssetRequest& r) {
        if (!self) return;
        if (!r.asset()) {
            host::Log::Error("GameInitializer: no wash template " + self->washingSceneResurce);
            return;
        }
        host::SceneObject& wash =
            host::Instantiate(*r.asset(), {-200, -200, 0}, host::Quaternion::Identity());
        self->spreyController = wash.GetComponentInChildren<SpreyController>(true);
    });
    wiring_ = StartRoutine(WaitForObject());
}

void GameInitializer::Reset() {
    // The earlier run is stopped first, so that two wiring passes never interleave. If the
    // templates have not arrived yet, the new run simply goes on waiting for them.
    wiring_.Stop();
    wiring_ = StartRoutine(WaitForObject());
}

host::Routine GameInitializer::WaitForObject() {
    float since = host::Time::realtimeSinceStartup();
    bool warned = false;
    // A template that fails to load leaves its member empty, so this loop keeps waiting and
    // nothing below is wired. The error is logged once per run, after kMissingTemplateWarning has
    // passed.
    while (carBase.empty() || !spreyController || !carTuning) {
        if (!warned && host::Time::realtimeSinceStartup() - since > kMissingTemplateWarning) {
            // Still waiting: say what is missing rather than hang in silence.
            host::Log::Error(
                std::string("GameInitializer: still waiting for") + (carBase.empty() ? " the car" : "") +
                (!spreyController ? " the wash station" : "") + (!carTuning ? " the tuning garage" : ""));
            warned = true;
        }
        co_await host::NextFrame{};
    }
    co_await host::NextFrame{};
    // The wash.
    if (sceneData.washingController) sceneData.washingController->spreyController = spreyController;
    sceneData.spreyController = spreyController;
    spreyController->cameraFollow = sceneData.CameraFollower;
    spreyController->gameSoundController = sceneData.gameSoundController;
    co_await host::NextFrame{};
    // The tuning garage.
    sceneData.carTuning = carTuning;
    co_await host::NextFrame{};
    // The choice is kept in a local across WireCars and the following frame, so the wash gets the
    // car that was current before the wiring.
    host::Ref<CarBaseController> washed(DrivenCar(sceneData, carBase, true));
    WireCars();
    co_await host::NextFrame{};
    if (sceneData.washingController && !carBase.empty()) sceneData.washingController->car = washed;
    co_await host::NextFrame{};
}

void GameInitializer::WireCars() {
    if (sceneData.indefeniteController) sceneData.indefeniteController->SetEnabled(true);
    // The first pass leaves the camera follower as it is; later passes, such as the one after
    // Reset, switch it on again.
    if (!firstTime && sceneData.CameraFollower) sceneData.CameraFollower->SetEnabled(true);
    firstTime = false;
    sceneData.cars = carBase;
    host::Ref<CarBaseController> driven(DrivenCar(sceneData, carBase, false));
    for (auto& entry : carBase) {
        CarBaseController* car = entry.get();
        if (!car) continue;
        // The initials are given the driven car and not the car of this loop step, and they get it
        // before that car's own InitScene runs. With several cars this is repeated for each one.
        if (CarBaseController* last = driven.get())
            for (auto& initial : sceneData.carInitials)
                if (initial) initial->InitCar(*last);
        car->InitScene(sceneData, {});
        // The switch-on runs later, when the car may already be gone, so the callback holds a Ref
        // and checks the car, its controls and its engine again.
        host::Ref<CarBaseController> turnOn(car);
        Animation::AnimationController().WaitFor(
            *this,
            [turnOn] {
                // A car whose engine cannot start stays as it is; the game goes on.
                host::Guarded("GameInitializer: engine switch-on",
                              [&] {
                                  if (turnOn && turnOn->engineControlls && turnOn->engineControlls->_engine)
                                      turnOn->engineControlls->TurnOn();
                              },
                              {.level = host::LogLevel::Warning});
            },
            1);
    }
}
