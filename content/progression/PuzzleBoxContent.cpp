/*
 * Builds the templates for a box lying on the road, the six-slot shapes panel linked to it, and a
 * mode that joins coins, progress, score and the box. The builders refer to one another by
 * template path through FromTemplate, so the paths have to be registered before a builder asks for
 * them. Register does that for both entry points, the install call and the mode builder, and skips
 * paths already taken, so either may run first.
 */
#include "content/progression/PuzzleBoxContent.h"

#include "content/Builders.h"
#include "content/roadgame/RoadGameContent.h"
#include "driving/coins/CoinSpawner.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/modes/ModeCompiler.h"
#include "driving/progress/RoadProgress.h"
#include "driving/spawning/ScoreController.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "progression/PuzzleBox.h"
#include "progression/shapes/Shapes.h"
#include "shell/SceneButton.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

// Above the road and its items; the map (order 300 and up) never shows with it.
constexpr int kPanelOrder = 260;

// The sprite is taken by value and moved in, so a caller that needs the same look again, as
// BuildPuzzleBox does, keeps its own copy.
host::SpriteRenderer& Picture(SceneObject& o, host::Sprite sprite, int order) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    return r;
}

// Ties the panel's close button to its game.
class ShapesCloseButton : public host::Component {
public:
    void OnStart() override {
        auto* button = GetComponent<SceneButton>();
        host::Ref<Shapes> game(object().GetComponentInParent<Shapes>());
        if (!button || !game) {
            host::Log::Error("ShapesCloseButton: no button or no shapes game above it");
            return;
        }
        // The captured reference is tested again at click time, because the click comes well after
        // the check above.
        button->OnClick.Add(*this, [game] {
            if (game) game->Close();
        });
    }
};

// Order 263 puts a piece over the panel (260), the shadows and the waiting places (261), but under
// the close button (264).
void BuildPiece(SceneObject& root) {
    Picture(root, host::MakeSprite("shape piece", {1.4f, 1.4f}, Color{0.9f, 0.9f, 0.9f, 1}), kPanelOrder + 3);
}

// Slots, target places and waiting places are filled in step: index i of transforms, gameIteams
// and spawnPlaces belongs to the same shape. Anything added to one list needs its partner in the
// other two.
void BuildShapes(SceneObject& root) {
    // Grows from nearly nothing to the panel's open scale.
    root.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& shapes = root.AddComponent<Shapes>();

    SceneObject& panel = Child(root, "Panel");
    shapes.panel = &Picture(
        panel, host::MakeSprite("shapes panel", {14, 9}, Color{0.98f, 0.93f, 0.78f, 0.95f}), kPanelOrder);

    using S = host::SpriteShape;
    // Paired by index with the tints below. Both arrays need at least as many entries as the loop
    // has rounds.
    const S looks[] = {S::Circle, S::Box, S::Circle, S::Box, S::Circle, S::Box};
    const Color tints[] = {{0.95f, 0.30f, 0.25f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.30f, 0.80f, 0.35f, 1},
                           {0.95f, 0.80f, 0.20f, 1}, {0.70f, 0.35f, 0.85f, 1}, {0.95f, 0.55f, 0.20f, 1}};
    for (int i = 0; i < 6; ++i) {
        std::string n = std::to_string(i);
        SceneObject& holder = Child(root, "Slot " + n);
        shapes.transforms.emplace_back(holder.transform());
        SceneObject& shadow = Child(holder, "Shadow");
        Picture(shadow,
                host::MakeSprite("shape shadow " + n, {1.4f, 1.4f}, Color{0.2f, 0.2f, 0.25f, 0.6f}, looks[i]),
                kPanelOrder + 1);
        GameIteam slot;
        slot.sprite = host::MakeSprite("shape " + n, {1.4f, 1.4f}, tints[i], looks[i]);
        slot.shadow =
            host::MakeSprite("shape shadow " + n, {1.4f, 1.4f}, Color{0.2f, 0.2f, 0.25f, 0.6f}, looks[i]);
        // The target is the shadow itself, a child of the holder, so it follows wherever the
        // holder is moved.
        slot.correctPlace = shadow.transform();
        shapes.gameIteams.push_back(slot);

        // Waiting places in two columns beside the slots.
        float x = i < 3 ? -5.4f : 5.4f;
        // Slot 2 gives 2.4 - 4.8 = -2.4, the bottom of the left column; slot 4 gives 4 % 3 = 1, so
        // y is 0 in the right column.
        float y = 2.4f - 2.4f * float(i % 3);
        SceneObject& wait = Child(root, "Place " + n, {x, y, 0});
        Picture(wait, host::MakeSprite("shape place", {1.8f, 1.8f}, Color{1, 1, 1, 0.7f}, S::Circle),
                kPanelOrder + 1);
        shapes.spawnPlaces.emplace_back(wait.transform());
    }

    SceneObject& close = Child(root, "Close", {6.4f, 3.9f, 0});
    Picture(close, host::MakeSprite("close button", {0.9f, 0.9f}, Color{0.85f, 0.2f, 0.2f, 1}, S::Circle),
            kPanelOrder + 4);
    auto& box = close.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.9f, 0.9f};
    close.AddComponent<SceneButton>();
    // Looks for the SceneButton on this same object and for Shapes on a parent, so the close
    // object has to stay under the root.
    close.AddComponent<ShapesCloseButton>();

    // The piece is referred to by its SpriteRenderer, so BuildPiece must keep one on its root.
    shapes.prefab = FromTemplate<host::SpriteRenderer>(puzzlebox::kShapesPiece);
}

// The road item: a trigger the car's collector touches, the picture and the box.
void BuildPuzzleBox(SceneObject& root) {
    auto& trigger = root.AddComponent<host::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {2, 2};
    host::Sprite look = host::MakeSprite("puzzle box", {2, 2}, Color{0.55f, 0.35f, 0.85f, 1});
    auto& picture = Picture(root, look, 8);
    auto& item = root.AddComponent<SpawnItem>();
    // The look shown at first is also the only variant.
    item.viewVariants = {look};
    item.spriteRenderer = picture;
    auto& box = root.AddComponent<PuzzleBox>();
    box.game = FromTemplate<Shapes>(puzzlebox::kShapes);
}

// A mode part that takes the shared components through its own root.
template <class T> void BuildPart(SceneObject& root) {
    // Lists the root itself; the part added next sits on that same object.
    root.AddComponent<GameModeApplyer>().initableComponents.emplace_back(root);
    root.AddComponent<T>();
}

// Each path is checked on its own, so one registered elsewhere keeps its builder while the others
// are still filled in.
void Register(host::AssetStore& assets) {
    if (!assets.HasTemplate(puzzlebox::kShapesPiece))
        assets.RegisterTemplate(puzzlebox::kShapesPiece, BuildPiece);
    if (!assets.HasTemplate(puzzlebox::kShapes)) assets.RegisterTemplate(puzzlebox::kShapes, BuildShapes);
    if (!assets.HasTemplate(puzzlebox::kPuzzleBox))
        assets.RegisterTemplate(puzzlebox::kPuzzleBox, BuildPuzzleBox);
    if (!assets.HasTemplate(puzzlebox::kRoadProgressPart))
        assets.RegisterTemplate(puzzlebox::kRoadProgressPart, BuildPart<RoadProgress>);
    if (!assets.HasTemplate(puzzlebox::kScorePart))
        assets.RegisterTemplate(puzzlebox::kScorePart, BuildPart<ScoreController>);
}

} // namespace

namespace puzzlebox {

void BuildModeCompiler(SceneObject& root) {
    // A template builder receives only its root, hence the global store instead of a host.
    Register(host::assets());
    auto& applyer = root.AddComponent<GameModeApplyer>();
    SceneObject& modeObject = Child(root, "ModeCompiler");
    auto& mode = modeObject.AddComponent<ModeCompiler>();
    mode.finish = FromTemplate<SpawnItem>(roadgame::kFinish);
    mode.roadProgress = FromTemplate<RoadProgress>(kRoadProgressPart);
    mode.scoreController = FromTemplate<ScoreController>(kScorePart);
    mode.coinSpawner = FromTemplate<CoinSpawner>(roadgame::kCoinSpawner);
    mode.shapesGame = FromTemplate<SpawnItem>(kPuzzleBox);
    // Only the mode is listed. The progress, score and coin parts are templates with their own
    // GameModeApplyer, not children of this root.
    applyer.initableComponents.emplace_back(modeObject);
}

} // namespace puzzlebox

void InstallPuzzleBox(host::Host& host) {
    Register(host.assets());
}

} // namespace content
