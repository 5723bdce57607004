#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "kit/drag/DrugebleObject.h"
#include "kit/hints/HowToPlayController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

// The car-assembly puzzle that opens a road game: the car's parts are offered one at a time
// on a tray and dragged onto the car's outline. Its children are the parts in assembly order.
// A game whose puzzle was solved before shows the car assembled and closes by itself.
class PuzzleGame : public host::Component {
public:
    using Action = std::function<void()>;

    // --- authored -----------------------------------------------------------------------
    host::Ref<host::SpriteRenderer> rootRenderer;      // the whole car's outline
    host::Ref<host::SpriteRenderer> puzzleCarRenderer; // the real car is matched to its bounds
    host::Ref<host::Transform> root;                   // child i is part i
    host::Ref<HowToPlayController> howToPlay;
    host::Ref<host::SpriteRenderer> detalSpawnPlaceRenderer;
    host::Ref<host::Transform> detalSpawnPlace; // the tray
    host::Ref<IndefeniteController> infinitController;
    host::Ref<CameraFollowController> cameraFollowController;
    float addFactor = 0;                            // extra height above the road, in outline heights
    host::Ref<host::Transform> background;          // may be absent
    host::Ref<host::Transform> drugPobjectParticle; // effect at every placed part; may be absent
    bool inverse = false;                           // mirror the offered parts

    // --- state --------------------------------------------------------------------------
    int detalIndex = 0;
    std::shared_ptr<DrugObject> drugObject; // the offered part's drag engine, or none
    bool started = true;

    host::Event<> OnPuzzleDone;   // the last part is placed (new puzzles only)
    host::Event<> OnSkip;         // for a skip button; the puzzle never raises it
    host::Event<> OnPuzzleClosed; // the tray has shrunk away: the car may take over

    void StartPuzzle();
    // Lays the real car over the puzzle picture, scales the puzzle to it, then runs `OnDone`
    // and hides the puzzle.
    void PossitionObjectInPuzzleCenter(host::Transform& placeable, host::Renderer& placeableRenderer,
                                       Action OnDone);
    void CreateCar();
    void SkipScene();
    // Fills the references from the puzzle's own object and the scene.
    void Init();

    bool ConditionThis(host::Transform& place, host::Transform& dragged);
    void ConditionThisAction(host::Transform& place, host::Transform& dragged);

    // The settings key of the running game: "Puzzle_" and the active scene's game name.
    static std::string SolvedKey();

    void OnFrame() override;

private:
    void HidePuzzle();
    void PlaceOverRoad();
    void LayOutTray();
    void ShowBackdrop();
    void OfferPart(int k);
    void ShowAssembled();
    host::Transform* Part(int k) const;
    int PartCount() const;
    void WhenRoadStarts(Action action);

    std::vector<std::shared_ptr<DrugObject>> retired_; // engines kept alive until the next frame
    bool startedOnce_ = false;

    host::Ref<host::SceneObject> offered_; // the "CarDetal" object on the tray
    bool closing_ = false;                 // the puzzle closes once
};
