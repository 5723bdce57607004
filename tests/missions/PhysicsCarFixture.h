#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/vehicle/PhysicsWheels.h"
#include "content/vehicle/VehicleScene.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "tests/support/VehicleRoadFixture.h"

namespace vroomtest {

// A test truck's body and wheel masses.
struct TruckMasses {
    float body = 10;
    float wheel = 1;
};

// Trucks on wheel joints on an endless road with no special sections, built in the test on the
// shipped car steps (BeginCar, FinishCar with the physics wheels, AddPhysicsCar), so a physics
// car class can be driven before its vehicle's content exists. Sizes are in world units.
class PhysicsTruckTest : public VehicleRoadTest {
protected:
    static constexpr float kBodyWidth = 7, kBodyHeight = 3.5f;
    // The wheels stand evenly between these, back to front, with their feet at the origin.
    static constexpr float kWheelsFrom = -2.4f, kWheelsTo = 2.4f;

    void SetUp() override {
        VehicleRoadTest::SetUp();
        BuildRoad(RoadSpec());
    }

    static const content::VehicleSceneSpec& RoadSpec() {
        static const content::VehicleSceneSpec spec = [] {
            content::VehicleSceneSpec s;
            s.game = "PhysicsTruckTest";
            s.map = GameName::Tractor;
            s.station = false;
            return s;
        }();
        return spec;
    }

    // The look of a truck with one wheel per radius, the motor flags as given; the box sits
    // above the wheels, so only they touch the road.
    static content::CarLook TruckLook(std::vector<bool> motors, const std::vector<float>& radii,
                                      TruckMasses masses = {}) {
        content::CarLook look;
        look.engine = "physics truck";
        look.picture = [] {
            return content::art::Drawn("physics truck", "monster_truck", {kBodyWidth, kBodyHeight});
        };
        look.colliderSize = {5.6f, 1.4f};
        look.colliderY = 2.8f;
        look.tuning = false;
        look.motors = std::move(motors);
        look.bodyMass = masses.body;
        look.wheelMass = masses.wheel;
        for (std::size_t i = 0; i < radii.size(); ++i) {
            float f = radii.size() == 1 ? 0.5f : float(i) / float(radii.size() - 1);
            host::Vector2 world{kWheelsFrom + (kWheelsTo - kWheelsFrom) * f, radii[i]};
            // Back onto the drawing (200 x 100, y down) around "Body".
            host::Vector2 drawn{(world.x / kBodyWidth + 0.5f) * 200,
                                (0.5f - (world.y - look.bodyY) / kBodyHeight) * 100};
            look.jointWheels.push_back({drawn, radii[i] / kBodyWidth * 200});
        }
        return look;
    }

    // A truck of class `Car` (a PhisicsCarBase) placed at the road's start and handed the
    // scene; with `controls` the camera's panel is its set of controls.
    template <class Car>
    Car& MakeTruck(std::vector<bool> motors, const std::vector<float>& radii, TruckMasses masses = {},
                   bool controls = false) {
        const std::string path = "PhysicsTruckTest/Car " + std::to_string(trucks_++);
        content::CarLook look = TruckLook(std::move(motors), radii, masses);
        host().assets().RegisterTemplate(path, [look](host::SceneObject& root) {
            content::CarParts parts = content::BeginCar(root, look);
            content::FinishCar(root, look, parts);
            content::AddPhysicsCar<Car>(root, parts, look);
        });
        return PlaceVehicle<Car>(path, controls);
    }

    // Steps frames until `done` holds, for at most `seconds` of game time.
    ::testing::AssertionResult DriveUntil(const std::function<bool()>& done, float seconds) {
        return StepUntil(done, Seconds{seconds});
    }

private:
    int trucks_ = 0;
};

} // namespace vroomtest
