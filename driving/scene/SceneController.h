#pragma once
#include <memory>

#include "driving/scene/IResetable.h"
#include "driving/scene/ISharedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

class CarBaseController;
class CameraFollowController;
class DrugObject;
class IControlls;
class IndefeniteController;
class MapPresenter;
class ModuleLoader;
class PuzzleGame;

// Runs a road game: the car-assembly puzzle, the level's game mode, the car's start, the
// pauses for gifts, garages and the map, the map progress between levels, the next level in
// the same scene, and the return to the main menu after the last one.
class SceneController : public host::Component, public IResetable, public ISharedComponent {
public:
    SceneController() = default;
    // Out of line: the referenced types are complete only there.
    SceneController(const SceneController& other);

    // --- authored -------------------------------------------------------------------
    host::Ref<host::Transform> drugPobjectParticle; // handed to the puzzle for placed parts
    host::Ref<PuzzleGame> puzzleGame;
    host::Ref<CameraFollowController> cameraFollower;
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<MapPresenter> map;
    host::Ref<ModuleLoader> moduleLoader;

    // --- state ----------------------------------------------------------------------
    host::Ref<IControlls> controlls;        // the panel on this object
    std::shared_ptr<DrugObject> drugObject; // a puzzle drag object, removed by SkipScene

    // The level's driving begins; game modes begin their work on it.
    host::Event<> GameStart;
    // The driving game is paused (for the whole run).
    static bool& stoped();

    CarBaseController* carController() const { return carController_.get(); }
    // True from this level's GameStart until the next reset: a mode wired later starts at once.
    bool gameStarted() const { return gameStarted_; }

    void OpenMap();
    void CloseMap();
    void ShowProgress();
    void FinalProfress();
    void GameEnd();
    void SaveProgress();
    void PouseGame();
    void StopGame();
    void ResumeGame();
    void StopAndResumeGame();
    void ShowControlls();
    void HideControlls();
    void InitCar(CarBaseController& controller);
    void Reset() override;

    // After the map presenter, whose route the first level needs.
    int ExecutionOrder() const override { return 10; }
    void OnStart() override;

private:
    friend class CarBaseController; // the car sets itself as the driving car
    void ResumePousedGame();
    void OnPuzzleClosed();
    void WaitForCarIsReady();
    void OnPuzzleDone();
    void CarStart();
    void OnGameStart();
    void RaiseGameStart();
    void SkipScene();
    host::Routine LoadingCar();
    void RequestMode();

    host::Ref<CarBaseController> carController_;
    bool gameStarted_ = false;
};
