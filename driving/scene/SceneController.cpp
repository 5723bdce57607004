/*
 * Drives a road game from the puzzle to driving, through pauses and on to the next level. On the
 * first level OnStart requests a mode and starts the puzzle; once the puzzle closes and a car has
 * registered, CarStart activates the car and raises GameStart. Later levels enter through Reset,
 * which has no puzzle step and raises GameStart on a timer. Pausing is spread over three switches
 * that change together: the car's _update, the camera's update flags and the host-wide stoped()
 * flag.
 */
#include "driving/scene/SceneController.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/IControlls.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/ModuleLoader.h"
#include "kit/animation/AnimationController.h"
#include "kit/drag/DrugebleObject.h"
#include "kit/particles/ParticleSpawner.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "progression/GiftsManager.h"
#include "progression/MapPresenter.h"
#include "progression/MapProgress.h"
#include "progression/PuzzleGame.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/BackButtonController.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct SceneControllerState {
    bool stoped = false;
};
} // namespace

bool& SceneController::stoped() {
    // Returns a reference into the host's state, so callers assign through it and the value
    // outlives any one scene.
    return host::Host::Current().State<SceneControllerState>().stoped;
}

SceneController::SceneController(const SceneController& other) = default;

namespace {

void WaitFor(host::Component& mono, float seconds, std::function<void()> action) {
    Animation::AnimationController().WaitFor(mono, std::move(action), seconds);
}

void ShowBackButtonObject(bool show) {
    BackButtonController* back = BackButtonController::instance().get();
    if (!back || !back->backButton) return;
    back->backButton->object().SetActive(show);
}

// Changes a kinematic body only, so calling it from both OnPuzzleDone and CarStart does no harm.
void MakeDynamic(CarBaseController& car) {
    if (auto* body = car.rigidbody(); body && body->type() == host::BodyType::Kinematic)
        body->SetType(host::BodyType::Dynamic);
}

} // namespace

// --- level loop ---------------------------------------------------------------------------

void SceneController::OnStart() {
    // The flag may still be true from an earlier scene, for instance after FinalProfress.
    stoped() = false;
    gameStarted_ = false;
    if (GiftsManager::HasAvailableGift()) GiftsManager::SpawnGiftAsync();
    controlls = object().GetComponent<IControlls>();
    if (!controlls) host::Log::Error("SceneController: no control panel on " + object().name);
    HideControlls();
    if (PuzzleGame* puzzle = puzzleGame.get()) {
        puzzle->drugPobjectParticle = drugPobjectParticle;
        // The handlers are attached before StartPuzzle, so an event raised while the puzzle starts
        // is not missed.
        puzzle->OnPuzzleClosed.Add(*this, [this] { OnPuzzleClosed(); });
        puzzle->OnPuzzleDone.Add(*this, [this] { WaitForCarIsReady(); });
        puzzle->OnSkip.Add(*this, [this] { SkipScene(); });
    } else {
        host::Log::Error("SceneController: no puzzle; the car starts at once");
    }
    RequestMode();
    if (PuzzleGame* puzzle = puzzleGame.get())
        puzzle->StartPuzzle();
    else
        OnPuzzleClosed();
}

void SceneController::RequestMode() {
    if (!map || !moduleLoader) {
        host::Log::Error("SceneController: no map or module loader; no game mode");
        return;
    }
    moduleLoader->AddGameMode(map->GetCurrentMode());
}

void SceneController::WaitForCarIsReady() {
    StartRoutine(LoadingCar());
}

// Checks once a frame until a car is registered, so a puzzle solved before the car exists still
// gets its car released.
host::Routine SceneController::LoadingCar() {
    while (!carController_)
        co_await host::NextFrame{};
    OnPuzzleDone();
}

void SceneController::OnPuzzleDone() {
    if (CarBaseController* car = carController_.get()) MakeDynamic(*car);
    AnalyticsGameEmpty::instant().CarCreated();
}

void SceneController::OnPuzzleClosed() {
    // The vehicle template may still be on its way: wait for the car.
    StartRoutine([](host::Ref<SceneController> self) -> host::Routine {
        while (self && !self->carController_)
            co_await host::NextFrame{};
        if (!self) co_return;
        CarBaseController& car = *self->carController_;
        host::Renderer* renderer = car.spriteRenderer();
        if (!renderer) renderer = car.renderer();
        PuzzleGame* puzzle = self->puzzleGame.get();
        // Centring needs both a puzzle and something with bounds to centre; without either the car
        // starts where it stands.
        if (!puzzle || !renderer) {
            self->CarStart();
            co_return;
        }
        puzzle->PossitionObjectInPuzzleCenter(car.transform(), *renderer, [self] {
            if (self) self->CarStart();
        });
    }(host::Ref<SceneController>(this)));
}

// Turns the camera on, lets the puzzle create its car and activates the driving car before the
// level is announced. OnGameStart runs at once, so GameStart handlers run before the controls
// appear 0.1 s later.
void SceneController::CarStart() {
    if (cameraFollower) cameraFollower->SetEnabled(true);
    if (PuzzleGame* puzzle = puzzleGame.get()) puzzle->CreateCar();
    if (CarBaseController* car = carController_.get()) {
        car->object().SetActive(true);
        // A puzzle solved before raises no OnPuzzleDone; the car must not stay kinematic.
        MakeDynamic(*car);
    }
    host::Ref<SceneController> self(this);
    WaitFor(*this, 0.1f, [self] {
        if (self) self->ShowControlls();
    });
    OnGameStart();
}

void SceneController::OnGameStart() {
    host::Log::Info("OnGameStart");
    if (auto* particles = host::FindComponent<ParticleSpawner>()) {
        // Without a main camera the particle goes to the origin.
        host::Vector3 at =
            host::Camera::main() ? host::Camera::main()->transform().position() : host::Vector3{};
        particles->SpawnParticle("Salut", at);
    }
    RaiseGameStart();
}

void SceneController::RaiseGameStart() {
    // Set before the event goes out, so a handler that asks gameStarted() already gets true.
    gameStarted_ = true;
    GameStart.Raise();
}

// Prepares the next level in the same scene. The mode is requested at 0.1 s and loaded by the
// module loader 1 s after that, at about 1.1 s; GameStart follows at 2.1 s, so the new mode is
// wired by then. The resume started here ends at 1 s, before both.
void SceneController::Reset() {
    gameStarted_ = false;
    if (GiftsManager::HasAvailableGift()) GiftsManager::SpawnGiftAsync();
    ResumePousedGame();
    host::Ref<SceneController> self(this);
    WaitFor(*this, 0.1f, [self] {
        if (!self) return;
        self->RequestMode();
        WaitFor(*self, 2.0f, [self] {
            if (self) self->RaiseGameStart();
        });
    });
}

// Does nothing until a car is registered. The scene object is destroyed first and the shared
// pointer dropped after it, so a second skip finds nothing to remove.
void SceneController::SkipScene() {
    if (!carController_) return;
    if (drugObject) {
        if (host::Transform* t = drugObject->transform.get()) host::Destroy(t->object());
        drugObject.reset();
    }
}

// --- map and level end ----------------------------------------------------------------------

void SceneController::OpenMap() {
    PouseGame();
    if (map) map->OpenMap();
}

void SceneController::CloseMap() {
    ResumePousedGame();
    if (map) map->CloseMap();
}

void SceneController::ShowProgress() {
    ShowBackButtonObject(false);
    if (!map) {
        host::Log::Error("SceneController: no map to show the progress");
        return;
    }
    host::Ref<MapPresenter> presenter = map;
    // Captures the presenter and not this controller, since it is all the callback needs; the back
    // button returns even if the presenter is gone by then.
    presenter->AddProgress([presenter] {
        if (presenter) presenter->RestartGame();
        ShowBackButtonObject(true);
    });
}

void SceneController::FinalProfress() {
    // Loads scene 1 in place of the current one, after the map progress or at once when there is
    // no map.
    auto toMenu = [] { host::Host::Current().scenes().LoadAsync(1, host::LoadMode::Single); };
    if (map)
        map->AddProgress(toMenu);
    else
        toMenu();
    stoped() = true;
    AnalyticsGameEmpty::instant().GameFinished(false, false, false);
}

void SceneController::GameEnd() {
    // The panel is taken again from the camera's object, replacing the one OnStart found on this
    // object. The result may be null, hence the checks that follow.
    if (cameraFollower) controlls = cameraFollower->object().GetComponent<IControlls>();
    HideControlls();
    if (controlls) controlls->GameEnd();
    if (cameraFollower) {
        cameraFollower->SetTarget(nullptr);
        cameraFollower->updateZoom = false;
    }
    SaveProgress();
}

void SceneController::SaveProgress() {
    MapProgress().CheckPointPassed("Taxi");
}

// --- pause and resume ---------------------------------------------------------------------

void SceneController::PouseGame() {
    HideControlls();
    if (cameraFollower) {
        cameraFollower->update = false;
        cameraFollower->updateZoom = false;
    }
    if (CarBaseController* car = carController_.get()) car->_update = false;
    stoped() = true;
}

// Unlike PouseGame, leaves the controls as they are and also calls the camera's
// SetForwordToDerectView.
void SceneController::StopGame() {
    stoped() = true;
    if (CarBaseController* car = carController_.get()) car->_update = false;
    if (cameraFollower) {
        cameraFollower->updateZoom = false;
        cameraFollower->update = false;
        cameraFollower->SetForwordToDerectView();
    }
}

// Resumes at once and does not touch the controls, which makes it the counterpart of StopGame.
void SceneController::ResumeGame() {
    if (cameraFollower) cameraFollower->SetForwordToDerectView();
    if (CarBaseController* car = carController_.get()) {
        car->SetEnabled(true);
        car->_update = true;
    }
    stoped() = false;
    if (cameraFollower) {
        cameraFollower->UnfreezeCamera();
        cameraFollower->AddZoom();
        cameraFollower->SetForwordView();
    }
}

// Resumes in two stages: the camera is released now, while the controls, the car and the flag
// follow 1 s later. During that second stoped() stays as it was, so after a pause a further
// StopAndResumeGame asks for another resume, not a pause.
void SceneController::ResumePousedGame() {
    if (cameraFollower) {
        cameraFollower->SetForwordToDerectView();
        cameraFollower->UnfreezeCamera();
    }
    host::Ref<SceneController> self(this);
    WaitFor(*this, 1.0f, [self] {
        if (!self) return;
        if (self->cameraFollower) self->cameraFollower->SetForwordView();
        self->ShowControlls();
        if (CarBaseController* car = self->carController_.get()) car->_update = true;
        stoped() = false;
    });
}

void SceneController::StopAndResumeGame() {
    if (stoped())
        ResumePousedGame();
    else
        PouseGame();
}

void SceneController::ShowControlls() {
    if (controlls) controlls->ShowControlls();
}

void SceneController::HideControlls() {
    if (controlls) controlls->HideControlls();
}

// Registering the car is what ends the waits in LoadingCar and OnPuzzleClosed; a later call
// replaces the car.
void SceneController::InitCar(CarBaseController& controller) {
    carController_ = &controller;
}
