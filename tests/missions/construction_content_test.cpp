// The construction games' shipped content: every scene of the one table plays its own vehicle,
// with its own picture and map, on the row's car and panel classes; the manipulator drives on a
// track; the bars offer what the panels answer; the garage offers each family its paints; and
// every car stands on its wheels on the road.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/art/Art.h"
#include "content/construction/ConstructionContent.h"
#include "content/vehicle/TuningParts.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/SceneController.h"
#include "missions/construction/CaneController.h"
#include "missions/construction/ConstructionControlls.h"
#include "missions/construction/ControllerChain.h"
#include "missions/construction/MiniBusController.h"
#include "missions/construction/TractorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "progression/MapController.h"
#include "progression/MapPresenter.h"
#include "shell/GameNames.h"
#include "tests/missions/PhysicsCarFixture.h"
#include "tests/missions/VehicleGameFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/MainTab.h"

namespace content::construction {
// Test names and failures name the scene, not the row's bytes.
void PrintTo(const ConstructionRow& row, std::ostream* os) {
    *os << "scene " << row.scene << " (" << row.name << ")";
}
} // namespace content::construction

using content::construction::ConstructionKind;
using content::construction::ConstructionRow;
using host::SceneObject;

namespace {

std::string DrawingOf(const ConstructionRow& row) {
    return std::string(content::art::Vehicle(row.scene).drawing);
}
// A tracked vehicle's body is drawn without its band.
std::string BodyDrawingOf(const ConstructionRow& row) {
    return row.chain ? DrawingOf(row) + "_body" : DrawingOf(row);
}
host::Texture DrawingTexture(const std::string& name) {
    return content::art::Drawing(name, 256);
}

std::string SceneName(const testing::TestParamInfo<ConstructionRow>& info) {
    return "scene" + std::to_string(info.param.scene);
}

class ConstructionSceneTest : public missiontest::VehicleGameTest,
                              public testing::WithParamInterface<ConstructionRow> {
protected:
    void SetUp() override {
        VehicleGameTest::SetUp();
        Open(GetParam().scene);
    }

    // The scene's one car, parked until the puzzle hands it over.
    CarBaseController& Car() {
        auto cars = host::FindComponents<CarBaseController>(true);
        EXPECT_EQ(cars.size(), 1u);
        return *cars.at(0);
    }
};

TEST_P(ConstructionSceneTest, PlaysItsOwnVehicleOnItsOwnMapWithTheRowsClasses) {
    const ConstructionRow& row = GetParam();
    const content::VehicleSceneSpec& spec = content::construction::Spec(row.scene);
    // Made from its row, and the scene is made from that spec.
    EXPECT_EQ(spec.game, row.name);
    EXPECT_EQ(spec.map, row.map);
    EXPECT_EQ(spec.viewSize, row.viewSize);
    auto* initializer = host::FindComponent<GameInitializer>(true);
    ASSERT_TRUE(initializer);
    EXPECT_EQ(initializer->sceneResurce, spec.VehicleTemplate());

    CarBaseController& car = Car();
    const bool tractor = row.kind == ConstructionKind::Tractor;
    EXPECT_EQ(dynamic_cast<TractorController*>(&car) != nullptr, tractor);
    EXPECT_EQ(dynamic_cast<MiniBusController*>(&car) != nullptr, !tractor);
    EXPECT_EQ(host::FindComponent<TractorControlls>(true) != nullptr, tractor);
    EXPECT_EQ(host::FindComponent<MiniBusControls>(true) != nullptr, !tractor);

    // The carousel's drawing on the body (the tracked one's without its band), on the map and
    // on the progress bar.
    ASSERT_TRUE(car.spriteRenderer() && car.spriteRenderer()->sprite);
    EXPECT_EQ(car.spriteRenderer()->sprite->texture, DrawingTexture(BodyDrawingOf(row)));
    EXPECT_NE(car.spriteRenderer()->sprite->texture, content::art::Picture("round box", 2));
    auto* presenter = host::FindComponent<MapPresenter>(true);
    ASSERT_TRUE(presenter);
    EXPECT_EQ(presenter->gameName, row.map);
    SceneObject* map = host::assets().LoadTemplate("Map/" + GameNameText(row.map));
    ASSERT_TRUE(map);
    auto* mapController = map->GetComponent<MapController>();
    ASSERT_TRUE(mapController && mapController->carIcon);
    EXPECT_EQ(mapController->carIcon->texture, DrawingTexture(DrawingOf(row)));
    EXPECT_EQ(spec.car.picture()->texture, DrawingTexture(DrawingOf(row)));

    EXPECT_EQ(car.object().GetComponent<CaneController>() != nullptr, row.cane);
}

TEST_P(ConstructionSceneTest, TheWheelsAndTheTrackAreTheRowsOwn) {
    const ConstructionRow& row = GetParam();
    CarBaseController& car = Car();
    const auto& spots = content::art::Vehicle(row.scene).wheels;
    host::Transform* wheels = car.transform().FindChild("Wheels");
    ASSERT_TRUE(wheels);
    if (auto* tractor = dynamic_cast<TractorController*>(&car)) {
        EXPECT_EQ(tractor->wheelsActiveMonor, row.motors);
        ASSERT_EQ(row.motors.size(), spots.size());
        EXPECT_EQ(wheels->childCount(), int(spots.size()));
        for (int i = 0; i < wheels->childCount(); ++i)
            EXPECT_TRUE(wheels->GetChild(i)->object().GetComponent<host::WheelJoint>());
        // Motors only on the biggest wheels, so no two radii fight at one speed.
        float biggest = 0;
        for (const auto& s : spots)
            biggest = std::max(biggest, s.radius);
        for (std::size_t i = 0; i < spots.size(); ++i)
            EXPECT_EQ(row.motors[i], spots[i].radius == biggest) << i;
    } else {
        EXPECT_TRUE(row.motors.empty());
        EXPECT_EQ(car.wheels.size(), 2u);
        EXPECT_EQ(wheels->childCount(), 2);
        EXPECT_FALSE(wheels->GetChild(0)->object().GetComponent<host::WheelJoint>());
    }

    auto* chain = car.object().GetComponent<ControllerChain>();
    ASSERT_EQ(chain != nullptr, row.chain);
    if (!chain) return;
    EXPECT_EQ(chain->carBaseController.get(), &car);
    ASSERT_TRUE(chain->chainTile && chain->chainParent);
    EXPECT_TRUE(chain->chainTile->object().GetComponent<host::SpriteRenderer>());
    // Beside the body, so a garage that hides the body leaves the track.
    EXPECT_FALSE(chain->chainParent->IsChildOf(*car.body()));
    ASSERT_EQ(chain->chainStates.size(), 16u);
    // A closed loop at even steps, once round.
    ASSERT_TRUE(chain->chainStates[0] && chain->chainStates[1]);
    const float step =
        (chain->chainStates[1]->localPosition() - chain->chainStates[0]->localPosition()).Magnitude();
    float turned = 0;
    for (std::size_t i = 0; i < chain->chainStates.size(); ++i) {
        host::Transform* a = chain->chainStates[i].get();
        host::Transform* b = chain->chainStates[(i + 1) % chain->chainStates.size()].get();
        ASSERT_TRUE(a && b);
        host::Vector3 d = b->localPosition() - a->localPosition();
        EXPECT_NEAR(std::hypot(d.x, d.y), step, 0.1f * step) << i;
        float da = b->localEulerAngles().z - a->localEulerAngles().z;
        da = std::remainder(da, 360.0f);
        EXPECT_LE(da, 0.1f) << i; // turning one way, clockwise
        turned += da;
    }
    EXPECT_NEAR(turned, -360, 1);
    // Round the drawn wheels: the top run above them, the bottom one below.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& s : chain->chainStates) {
        host::Vector3 p = car.transform().InverseTransformPoint(s->position());
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    for (int i = 0; i < wheels->childCount(); ++i) {
        host::Transform* w = wheels->GetChild(i);
        const float r = 0.6f * w->localScale().y;
        EXPECT_GT(top, w->localPosition().y + r - 0.05f);
        EXPECT_LT(bottom, w->localPosition().y - r + 0.05f);
    }
}

// No visible button does nothing: the horn, the garage and the night; the wash and the dance,
// which the panels don't answer, are not on the bar.
TEST_P(ConstructionSceneTest, TheBarHasHornTuningAndNightAndNoWashOrDance) {
    auto bars = host::FindComponents<ControlButtonsController>(true);
    ASSERT_EQ(bars.size(), 1u);
    std::set<ControllButtonType> shown;
    for (const auto& ref : bars[0]->controllButtons) {
        ControllButton* button = ref.get();
        ASSERT_TRUE(button);
        SceneObject& face = button->object();
        EXPECT_NE(button->controllButtonType, ControllButtonType::Wash) << face.name;
        EXPECT_NE(button->controllButtonType, ControllButtonType::Dance) << face.name;
        if (!face.activeSelf()) continue;
        shown.insert(button->controllButtonType);
        auto* hold = face.GetComponent<host::EventTrigger>();
        bool acts = (button->ClickButton() && !button->ClickButton()->onClick.Empty()) ||
                    (hold && !hold->pointerDown.Empty() && !hold->pointerUp.Empty());
        EXPECT_TRUE(acts) << face.name;
    }
    for (ControllButtonType t : {ControllButtonType::Speed, ControllButtonType::Horn,
                                 ControllButtonType::Tuning, ControllButtonType::Night})
        EXPECT_TRUE(shown.count(t)) << int(t);
}

// The garage offers the stock colour, which brings the car's own body back, and three paints
// drawn at the body's size; the tyres and stickers are everyone's.
TEST_P(ConstructionSceneTest, TheGarageOffersTheStockColourAndThreePaints) {
    const ConstructionRow& row = GetParam();
    CarBaseController& car = Car();
    auto data = content::TuningData(content::construction::Spec(row.scene).car.tuningName);
    ASSERT_TRUE(data);
    const host::Sprite body = car.spriteRenderer()->sprite;
    ASSERT_EQ(data->carColors.size(), 4u);
    EXPECT_EQ(data->carColors[0].carColorSprite->name, body->name);
    EXPECT_EQ(data->carColors[0].carColorSprite->texture, body->texture);
    std::set<host::Texture> pictures;
    for (const CarColor& colour : data->carColors) {
        ASSERT_TRUE(colour.carColorSprite && colour.colorButtonSprite);
        EXPECT_NEAR(colour.carColorSprite->size.x, body->size.x, 1e-4f);
        EXPECT_NEAR(colour.carColorSprite->size.y, body->size.y, 1e-4f);
        EXPECT_NE(colour.carColorSprite->texture, content::art::Picture("round box", 2))
            << colour.carColorSprite->name;
        EXPECT_TRUE(pictures.insert(colour.carColorSprite->texture).second) << colour.carColorSprite->name;
        EXPECT_EQ(data->GetColor(colour.colorButtonSprite).carColorSprite, colour.carColorSprite);
    }
    ASSERT_TRUE(data->wheelsObject && data->stikerObject);
    EXPECT_EQ(data->wheelsObject->wheels.size(), 5u);
    ASSERT_TRUE(car.carTuningRuntime);
    auto* initializer = host::FindComponent<GameInitializer>(true);
    ASSERT_TRUE(initializer);
    EXPECT_EQ(initializer->carObject, data);
}

INSTANTIATE_TEST_SUITE_P(Construction, ConstructionSceneTest,
                         testing::ValuesIn(content::construction::Rows()), SceneName);

// A garage visit on the shipped scene, the car sent in as the panel's Tuning sends it: a new
// paint, and back on the road with it, the wheels on their axles and the track's tiles kept.
class ConstructionGarageTest : public missiontest::VehicleGameTest, public testing::WithParamInterface<int> {
protected:
    static CarBaseController* Car() {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    static CarTuning* Garage() {
        for (auto* g : host::FindComponents<CarTuning>())
            if (!g->object().IsTemplate()) return g;
        return nullptr;
    }
    static bool Visiting() { return Garage()->carDesing && Garage()->carDesing->car; }
    static bool Shown(const TuningTab& tab) {
        if (Garage()->inProcess() || tab.items.empty()) return false;
        for (std::size_t i = 0; i < tab.items.size(); ++i)
            if (std::fabs(tab.items[i]->transform->localScale().x - tab.menuSizes[i].x) > 0.01f) return false;
        return true;
    }
    void Back() {
        TapUi(Garage()->backButton->object());
        Step();
    }
};

TEST_P(ConstructionGarageTest, ANewPaintAndBackOnTheRoad) {
    const int scene = GetParam();
    host::settings().SetInt("Puzzle_" + GameNames::GetGame(scene), 1);
    Open(scene);
    ASSERT_TRUE(StepUntil([] { return Car() && Car()->object().activeInHierarchy() && Garage(); }));
    ASSERT_TRUE(StepUntil([] { return Garage()->ready() && Garage()->cameraFollow; }));
    StepSeconds(1);
    CarBaseController& car = *Car();
    host::Transform* wheels = car.transform().FindChild("Wheels");
    ASSERT_TRUE(wheels);
    std::vector<host::Vector3> axles;
    for (int i = 0; i < wheels->childCount(); ++i)
        axles.push_back(wheels->GetChild(i)->localPosition());
    auto* chain = car.object().GetComponent<ControllerChain>();
    const int tiles = chain ? chain->chainParent->childCount() : 0;

    ASSERT_TRUE(car.carTuningRuntime && car.carTuningRuntime->SetCar(car));
    ASSERT_TRUE(StepUntil([] { return Visiting(); }, Seconds{1}));
    CarTuning& garage = *Garage();
    MainTab& main = *garage.mainTab;
    ASSERT_TRUE(StepUntil([&] { return main.currentTab() == nullptr && Shown(main); }, Seconds{2}));
    TapWorld(main.items[0]->transform->position());
    TuningTab& colours = *garage.tabs[0];
    ASSERT_TRUE(StepUntil([&] { return main.currentTab() == &colours && Shown(colours); }, Seconds{2}));
    ASSERT_EQ(colours.items.size(), 4u); // the stock colour and three paints
    host::Sprite paint = garage.carObject->GetColor(colours.sprites[1]).carColorSprite;
    ASSERT_TRUE(paint);
    TapWorld(colours.items[1]->transform->position());
    StepSeconds(0.3f);
    Back();
    ASSERT_TRUE(StepUntil([&] { return main.currentTab() == nullptr && Shown(main); }, Seconds{2}));
    Back();
    ASSERT_TRUE(StepUntil([] { return !Visiting(); }, Seconds{1}));
    StepSeconds(1);

    EXPECT_FALSE(car.InGarage);
    EXPECT_TRUE(car.object().activeInHierarchy());
    EXPECT_EQ(car.spriteRenderer()->sprite, paint);
    for (int i = 0; i < wheels->childCount(); ++i) {
        const host::Vector3 d = wheels->GetChild(i)->localPosition() - axles[std::size_t(i)];
        EXPECT_LT(std::hypot(d.x, d.y), 0.2f) << wheels->GetChild(i)->object().name;
    }
    if (chain) {
        EXPECT_EQ(chain->chainParent->childCount(), tiles);
    }
}

INSTANTIATE_TEST_SUITE_P(Construction, ConstructionGarageTest, testing::Values(19, 24, 25),
                         [](const testing::TestParamInfo<int>& info) {
                             return "scene" + std::to_string(info.param);
                         });

class ConstructionTableTest : public missiontest::VehicleGameTest {};

// The twelve scenes, in order, each with a vehicle and a map of its own.
TEST_F(ConstructionTableTest, TwelveScenesEachWithItsOwnPictureAndMap) {
    const auto& rows = content::construction::Rows();
    ASSERT_EQ(rows.size(), 12u);
    std::set<std::string> drawings;
    std::set<GameName> maps;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].scene, 19 + int(i));
        EXPECT_EQ(content::construction::RowOf(rows[i].scene), &rows[i]);
        drawings.insert(DrawingOf(rows[i]));
        maps.insert(rows[i].map);
    }
    EXPECT_EQ(drawings.size(), 12u);
    EXPECT_EQ(maps.size(), 12u);
    EXPECT_FALSE(content::construction::RowOf(18));
    EXPECT_THROW(content::construction::Spec(31), std::out_of_range);
}

// Every construction car, dropped on the road, comes to stand on its wheels with its box clear
// of the road: a body set too low would scrape, one too high would hang its wheels in the air.
class ConstructionCarTest : public vroomtest::PhysicsTruckTest,
                            public testing::WithParamInterface<ConstructionRow> {
protected:
    void SetUp() override {
        PhysicsTruckTest::SetUp();
        content::construction::InstallConstruction(host());
    }
};

TEST_P(ConstructionCarTest, StandsOnItsWheelsOnTheRoad) {
    const ConstructionRow& row = GetParam();
    const std::string path = content::construction::Spec(row.scene).CarTemplate();
    CarBaseController* car = nullptr;
    if (row.kind == ConstructionKind::Tractor)
        car = &PlaceVehicle<TractorController>(path, false);
    else
        car = &PlaceVehicle<MiniBusController>(path, false);
    StepSeconds(2);
    host::Transform& root = car->transform();
    EXPECT_LT(std::fabs(std::remainder(root.eulerAngles().z, 360.0f)), 10.0f);
    auto* box = root.object().GetComponent<host::BoxCollider>();
    ASSERT_TRUE(box);
    // The box's two lower corners stand above the road.
    for (float side : {-0.5f, 0.5f}) {
        host::Vector3 corner =
            root.TransformPoint({box->offset.x + side * box->size.x, box->offset.y - box->size.y / 2, 0});
        auto road = RoadY(corner.x);
        ASSERT_TRUE(road);
        EXPECT_GT(corner.y, *road - 0.05f) << side;
    }
    if (row.kind != ConstructionKind::Tractor) return;
    host::Transform* wheels = root.FindChild("Wheels");
    ASSERT_TRUE(wheels);
    for (int i = 0; i < wheels->childCount(); ++i) {
        host::Transform* w = wheels->GetChild(i);
        const float r = 0.6f * w->lossyScale().y;
        auto road = RoadY(w->position().x);
        ASSERT_TRUE(road);
        EXPECT_NEAR(w->position().y - r, *road, 0.12f) << w->object().name;
    }
}

// The wheels turn at the tractor's 300 degrees a second, so a car's pace is its driven wheels'
// size: every row's are big enough to roll it along at 3 units a second at least.
class ConstructionPaceTest : public ConstructionCarTest {};

std::vector<ConstructionRow> TractorRows() {
    std::vector<ConstructionRow> rows;
    for (const ConstructionRow& row : content::construction::Rows())
        if (row.kind == ConstructionKind::Tractor) rows.push_back(row);
    return rows;
}

TEST_P(ConstructionPaceTest, RollsAtLeastThreeUnitsASecondAtTheTractorsWheelSpeed) {
    const ConstructionRow& row = GetParam();
    auto& car = PlaceVehicle<TractorController>(content::construction::Spec(row.scene).CarTemplate(), false);
    car.config = CarConfig(300, 500);
    StepSeconds(2);
    const float x0 = car.transform().position().x;
    StepSeconds(5);
    EXPECT_GT((car.transform().position().x - x0) / 5, 2.9f);
}

INSTANTIATE_TEST_SUITE_P(Construction, ConstructionCarTest, testing::ValuesIn(content::construction::Rows()),
                         SceneName);

INSTANTIATE_TEST_SUITE_P(Construction, ConstructionPaceTest, testing::ValuesIn(TractorRows()), SceneName);

} // namespace
