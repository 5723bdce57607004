#include "content/workshop/TuningContent.h"

#include <string>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/workshop/StationBackButton.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/SceneButton.h"
#include "workshop/CarTuning.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content::workshop {

namespace {
// The stage draws below the car (body 5, wheels 7); the menus (sort + 10) above it.
constexpr int kWall = -20;
constexpr int kStage = 2;
constexpr int kDecor = 3;

// The car stands at the floor's point; the camera looks a little above it so the menus fit
// between the car's roof and the lamps.
constexpr float kFloorY = -3;
constexpr float kCameraY = kFloorY + 2.3f;
// Every menu reaches at most 2.95 below and 1.72 above this point and 10.25 to each side: the
// lowest row clears a roof 3.6 above the floor, and all of it stays inside a view of size 10.
constexpr float kMenusY = kFloorY + 7;

host::SpriteRenderer& Art(SceneObject& o, const std::string& drawing, Vector2 size, int order) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(drawing, drawing, size);
    r.sortingOrder = order;
    return r;
}

void BuildStage(SceneObject& root, CarTuning& garage) {
    Sprite(Child(root, "Wall", {0, kFloorY + 8, 0}), "tuning wall", {100, 24}, Color{0.93f, 0.9f, 0.84f, 1},
           host::SpriteShape::Box, kWall);
    SceneObject& floor = Child(root, "Floor", {0, kFloorY, 0});
    Art(Child(floor, "Tiles", {0, -1, 0}), "tuning_floor", {30, 2.4f}, kStage + 1);
    // The floor goes on past the picture's ends and below it, whatever the view's shape.
    Sprite(Child(floor, "Band", {0, -4.5f, 0}), "tuning floor band", {100, 9}, Color{0.55f, 0.58f, 0.64f, 1},
           host::SpriteShape::Box, kStage);
    garage.floor = floor.transform();
    garage.carPoint = Child(root, "CarPoint", {0, kFloorY, 0}).transform();
    garage.carElementPoint = Child(root, "CameraPoint", {0, kCameraY, -10}).transform();

    // Moved to the screen's top edge and side edges at every arrival: half of each shows.
    garage.lights = Art(Child(root, "Lights", {0, kFloorY + 11, 0}), "tuning_lights", {24, 2}, kDecor);
    garage.leftSide =
        Art(Child(root, "LeftSide", {-14, kFloorY + 5, 0}), "tuning_side_left", {4, 12}, kDecor);
    garage.rightSide =
        Art(Child(root, "RightSide", {14, kFloorY + 5, 0}), "tuning_side_right", {4, 12}, kDecor);
}

void BuildMenus(SceneObject& root, CarTuning& garage) {
    // Each menu button is a clone of this: its picture, a box sized to the picture, the button.
    SceneObject& button = Child(root, "MenuButton");
    auto& picture = button.AddComponent<host::SpriteRenderer>();
    picture.sortingLayerName = "Default";
    auto& box = button.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    auto& sceneButton = button.AddComponent<SceneButton>();
    sceneButton.spriteRenderer = picture;
    sceneButton.collider = box;
    button.SetActive(false);
    garage.buttonPrefab = sceneButton;

    garage.menuItems = {art::Drawn("tuning color", "tuning_color", {2, 2}),
                        art::Drawn("tuning tires", "tuning_tires", {2, 2}),
                        art::Drawn("tuning stickers", "tuning_stickers", {2, 2})};
    garage.buttonsParent = Child(root, "Buttons", {0, kMenusY, 0}).transform();

    SceneObject& selected = Child(root, "SelectedMenu");
    art::PaintPicture(selected, "circle", {3.4f, 3.4f}, Color{1, 1, 1, 0.5f}, 9);
    selected.SetActive(false);
    garage.selectedMenu = selected.transform();

    SceneObject& lock = Child(root, "Lock");
    Art(lock, "gift_lock", {0.8f, 0.8f}, 14);
    lock.SetActive(false);
    garage.lockPrefab = lock.transform();

    SceneObject& stiker = Child(root, "StikerPrefab");
    art::PaintPicture(stiker, "star", {1, 1}, Color::white(), 0).sortingLayerName = "stikers";
    stiker.SetActive(false);
    garage.stikerPrefab = stiker.transform();
}

// Circles over a 7 x 3.5 body; they act only on the old colour's copy, one above the body.
void BuildColorMask(SceneObject& root, CarTuning& garage) {
    SceneObject& mask = Child(root, "ColorChangeMask");
    constexpr int kColumns = 6, kRows = 3;
    constexpr float kWidth = 7, kHeight = 3.5f;
    const float cell = kWidth / kColumns;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            Vector3 at{(float(column) + 0.5f) * cell - kWidth / 2,
                       (float(row) + 0.5f) * kHeight / kRows - kHeight / 2, 0};
            auto& piece = Child(mask, "Piece", at).AddComponent<host::SpriteMask>();
            // Wide enough that neighbours overlap and leave no gap at the cell corners.
            piece.sprite = art::Pictured("colour change piece", "circle", {1.75f, 1.75f}, Color::white());
            piece.isCustomRangeActive = true;
            piece.backSortingLayerName = piece.frontSortingLayerName = "Default";
            piece.backSortingOrder = 5;
            piece.frontSortingOrder = 6;
        }
    mask.SetActive(false);
    garage.colorChangeMaskPrefab = mask.transform();
}

// The garage's own back button, where the app's one stands; shown only during a visit.
void BuildBackButton(SceneObject& root, CarTuning& garage) {
    garage.backButton = BuildStationBackButton(root, "TuningBackCanvas");
}

void BuildCarTuning(SceneObject& root) {
    root.name = "CarTuning";
    auto& garage = root.AddComponent<CarTuning>();
    garage.carHide = false;
    BuildStage(root, garage);
    BuildMenus(root, garage);
    BuildColorMask(root, garage);
    BuildBackButton(root, garage);
}
} // namespace

void RegisterCarTuning(host::AssetStore& assets) {
    assets.RegisterTemplate("ScenesPrefabs/CarTuning", BuildCarTuning);
}

} // namespace content::workshop
