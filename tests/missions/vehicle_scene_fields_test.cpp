// A vehicle scene's own wheels, road pieces and road sections, as the shared car and road
// steps take them from its look and its spec.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/car/CarBaseController.h"
#include "driving/road/RoadPrefab.h"
#include "platform/core/Host.h"
#include "platform/render/Renderer.h"
#include "tests/support/VehicleRoadFixture.h"

namespace {

class VehicleSceneFieldsTest : public vroomtest::VehicleRoadTest {
protected:
    // Gives the template object itself, not a copy, so the tests can compare addresses to prove
    // which template the road took.
    static host::SceneObject* Template(const char* path) { return host::assets().LoadTemplate(path); }
    // The pieces the road has laid so far, by object name.
    static std::vector<std::string> LaidPieces() {
        std::vector<std::string> names;
        // Templates carry the same component as laid pieces and have to be left out, or the list
        // would hold pieces that are not on the road.
        for (RoadPrefab* piece : host::FindComponents<RoadPrefab>())
            if (!piece->object().IsTemplate()) names.push_back(piece->object().name);
        return names;
    }
};

TEST_F(VehicleSceneFieldsTest, TheLookDecidesWhetherTheCarGetsItsTwoWheelsAndTheirSize) {
    struct Case {
        bool wheels;
        float size;
    };
    // Two sizes with wheels show that the size is really taken from the look and is not a
    // constant. The third case repeats 1.2 without wheels, so only the flag differs from the
    // first.
    for (Case c : {Case{true, 1.2f}, Case{true, 0.5f}, Case{false, 1.2f}}) {
        SCOPED_TRACE(std::to_string(c.wheels) + " " + std::to_string(c.size));
        content::CarLook look;
        look.picture = [] { return host::MakeSprite("test body", {6, 3}); };
        look.tuning = false;
        look.wheels = c.wheels;
        look.wheelSize = c.size;
        // Each case builds its own root, so wheels from an earlier case cannot be found under this
        // one.
        host::SceneObject& root = host::SceneObject::Create("Car");
        content::CarParts parts = content::BeginCar(root, look);
        content::FinishCar(root, look, parts);
        // The group is looked up by name under the root, and it must be missing altogether, not
        // just empty, when the look has no wheels.
        host::Transform* group = root.transform().FindChild("Wheels");
        if (!c.wheels) {
            EXPECT_FALSE(group);
            EXPECT_TRUE(parts.wheels.empty());
            auto& car = content::AddCar<CarBaseController>(root, parts);
            Step(5); // a car without wheels runs its steps like any other
            EXPECT_TRUE(car.wheels.empty());
            continue;
        }
        ASSERT_TRUE(group);
        ASSERT_EQ(parts.wheels.size(), 2u);
        for (const auto& wheel : parts.wheels) {
            // The wheel's centre sits half its size above the root: 0.6 for a size of 1.2, and
            // 0.25 for 0.5.
            EXPECT_NEAR(wheel->localPosition().y, c.size / 2, 1e-4f) << "the wheel stands on the road";
            auto* picture = wheel->object().GetComponent<host::SpriteRenderer>();
            ASSERT_TRUE(picture && picture->sprite);
            EXPECT_NEAR(picture->sprite->size.x, c.size, 1e-4f);
        }
    }
}

TEST_F(VehicleSceneFieldsTest, AGamesOwnPiecesAndSectionsReachItsRoad) {
    // Registered before BuildRoad, because the spec refers to the template only by its path.
    host().assets().RegisterTemplate("FieldTest/Place",
                                     [](host::SceneObject& root) { content::Child(root, "Spot"); });
    content::VehicleSceneSpec spec;
    spec.game = "FieldTest";
    spec.roadPieces = {"Road/Station"};                      // one flat piece, laid again and again
    spec.roadPlaces = {"FieldTest/Place", "Road/Charecter"}; // index 0 and 1, not the station
    BuildRoad(spec);
    ASSERT_EQ(road->roadPrefabs.size(), 1u);
    EXPECT_EQ(&road->roadPrefabs[0]->object(), Template("Road/Station"));
    std::vector<host::Transform*> sections;
    // The road's items come in several types, so only the sections are picked out. Their order is
    // kept, which lets the checks below match index 0 and 1 of roadPlaces.
    for (const auto& item : road->prefabs)
        if (item.type == RoadItemType::roadPlace) sections.push_back(item.transform.get());
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0], &Template("FieldTest/Place")->transform());
    EXPECT_EQ(sections[1], &Template("Road/Charecter")->transform());
    // Gives the road time to lay pieces. The check that the list is not empty keeps the name loop
    // from passing without having compared anything.
    StepSeconds(0.5f);
    const std::vector<std::string> laid = LaidPieces();
    ASSERT_FALSE(laid.empty());
    // A laid piece is an instance, named after its template with "(Clone)" added. With a single
    // piece in the spec, each laid name must be that one.
    for (const std::string& name : laid)
        EXPECT_EQ(name, Template("Road/Station")->name + "(Clone)");
}

TEST_F(VehicleSceneFieldsTest, WithoutThemTheRoadKeepsTheStandardPiecesAndTheStation) {
    content::VehicleSceneSpec spec;
    spec.game = "FieldTest";
    BuildRoad(spec);
    // An empty roadPieces list falls back to the standard set, which has more than one piece,
    // unlike the single piece of the test above.
    EXPECT_GT(road->roadPrefabs.size(), 1u);
    std::vector<host::Transform*> sections;
    for (const auto& item : road->prefabs)
        if (item.type == RoadItemType::roadPlace) sections.push_back(item.transform.get());
    // With no roadPlaces given, the station is the one section. A list in the spec replaces it:
    // the test above gets its own two and no station.
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0], &Template("Road/Station")->transform());
}

} // namespace
