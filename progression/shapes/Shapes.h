#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/tweens/AnimationSet.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "progression/MapController.h"
#include "progression/PuzzleBox.h"
#include "progression/shapes/PuzzleIteam.h"

// One shape slot: the piece's picture, its outline and the slot object that shows the outline.
struct GameIteam {
    host::Sprite sprite;
    host::Sprite shadow;
    host::Ref<host::Transform> correctPlace; // carries a sprite renderer
};

// The shapes game: six outlines on a panel in front of the camera and a piece for each; the
// child drags every piece onto its outline. A close button ends it early.
class Shapes : public SubGame {
public:
    std::shared_ptr<const GameInitSprites> initSprites;
    std::vector<GameIteam> gameIteams;                   // authored
    host::Ref<host::SpriteRenderer> prefab;              // authored: the piece template
    std::vector<host::Ref<host::Transform>> spawnPlaces; // authored, one per slot
    std::vector<host::Ref<host::SceneObject>> correctPlaces;
    std::vector<std::shared_ptr<PuzzleIteam>> puzzleIteams;
    host::Ref<host::SpriteRenderer> panel; // authored
    host::Vector3 calculatedPanelScale{1, 1, 1};
    std::optional<AnimationSet> animationSet;
    int answerCount = 0;
    std::vector<host::Ref<host::Transform>> transforms; // authored: the six slot holders
    bool close = false;

    Shapes() = default;
    // A copy takes the authored parts; the pieces belong to the game that made them.
    Shapes(const Shapes& other);

    void StartGame() override;
    // The panel's close button: ends the game early, once.
    void Close();

    void OnStart() override;
    void OnFrame() override;

protected:
    void GameEnd() override;

private:
    void CalculatePanelScale();
    host::Routine Opening();
    void GeneratePieces();
    void OnSlotDone(std::size_t slot);
    void ClosePanel(std::function<void()> OnDone);
    AnimationSet& Tweens();
};
