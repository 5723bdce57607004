#pragma once
#include <memory>
#include <string>
#include <vector>

#include "driving/scene/SceneController.h"
#include "missions/monster/MinsterCarChange.h"
#include "missions/monster/MonsterTruck.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "tests/missions/PhysicsCarFixture.h"
#include "workshop/Washing.h"

namespace vroomtest {

// The monster truck game's wiring on the fixture road: two test trucks parked under "Cars", the
// panel, a (not started) runner and the wash entry on the camera, and a wash station. The second
// truck drives first, as the panel reverses the cars.
class MonsterTest : public PhysicsTruckTest {
protected:
    static constexpr float kIdle1 = 1.2f, kIdle2 = 0.6f, kSmile = 1.6f, kJump = 0.5f, kLand = 0.4f;
    static constexpr float kBodyMass = 12;

    void SetUp() override {
        // The fixture road, with the station as its one special section for the mountain button.
        VehicleRoadTest::SetUp();
        BuildRoad(MonsterRoad());
        runner = &camera->AddComponent<SceneController>();
        runner->SetEnabled(false); // its level loop is not under test; its car is
        entry = &camera->AddComponent<WashingController>();
        station = &host::SceneObject::Create("Station").AddComponent<SpreyController>();

        host::SceneObject& ui = host::SceneObject::Create("MonsterCanvas");
        host::SceneObject& nitro = host::SceneObject::Create("Nitro", &ui.transform());
        auto& nitroRect = nitro.AddComponent<host::RectTransform>();
        host::SceneObject& refill = host::SceneObject::Create("Refill", &nitro.transform());
        host::SceneObject& shadow = host::SceneObject::Create("Shadow", &ui.transform());
        host::SceneObject& swap = host::SceneObject::Create("Swap", &ui.transform());
        swap.AddComponent<host::Image>();

        panel = &camera->AddComponent<MinsterCarChange>();
        panel->cameraFollow = follow;
        panel->starPanel = nitroRect;
        panel->nitrobutton = nitro.AddComponent<host::Button>();
        panel->button = refill.AddComponent<host::Image>();
        panel->nitroShadow = shadow.AddComponent<host::RectTransform>();
        panel->carChangeButton = swap.AddComponent<host::Button>();
        panel->buttons = {host::MakeSprite("face 0"), host::MakeSprite("face 1")};

        host::SceneObject& cars = host::SceneObject::Create("Cars");
        std::vector<host::Ref<CarBaseController>> list;
        for (int k = 0; k < 2; ++k) {
            host::SceneObject* parked =
                content::AddParkedCar(cars.transform(), Template(k), "Monster " + std::to_string(k));
            list.emplace_back(parked->GetComponent<MonsterTruck>());
        }
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = camera;
        data.InitControlls();
        data.sceneController = runner;
        data.indefeniteController = road;
        data.washingController = entry;
        data.spreyController = station;
        data.cars = list;
        for (auto& car : list)
            car->InitScene(data, {});
        // The runner hands the last car over: shown on the road and dynamic.
        MonsterTruck& first = *panel->monsterTrucks[0];
        first.transform().SetPosition({0, RoadY(0).value_or(0) + 0.3f, 0});
        first.rigidbody()->SetType(host::BodyType::Dynamic);
        first.object().SetActive(true);
        Step(1);
    }

    static const content::VehicleSceneSpec& MonsterRoad() {
        static const content::VehicleSceneSpec spec = [] {
            content::VehicleSceneSpec s = RoadSpec();
            s.game = "MonsterTest";
            s.roadPlaces = {"Road/Station"};
            return s;
        }();
        return spec;
    }

    // A truck of the fixture with a driver skeleton of the five animations, its ground ray
    // point below the box, its body picture as the colour renderer and three colours.
    std::string Template(int k) {
        const std::string path = "MonsterTest/Car " + std::to_string(k);
        content::CarLook look = TruckLook({true, true}, {1.1f, 1.1f}, {kBodyMass, 1.5f});
        host().assets().RegisterTemplate(path, [look, k](host::SceneObject& root) {
            content::CarParts parts = content::BeginCar(root, look);
            content::FinishCar(root, look, parts);
            auto data = std::make_shared<host::SkeletonData>();
            data->name = "driver";
            data->animations = {{"Idle 1", kIdle1},
                                {"Idle 2", kIdle2},
                                {"Idle 4", kSmile},
                                {"jumping_01", kJump},
                                {"landing _01", kLand}};
            host::SceneObject& driver = host::SceneObject::Create("Driver", &parts.shell->transform());
            auto& skeleton = driver.AddComponent<host::Skeleton>();
            skeleton.data = data;
            host::SceneObject& ray = host::SceneObject::Create("RayPoint", &root.transform());
            ray.transform().SetLocalPosition({0, 0.9f, 0});
            auto& truck = content::AddPhysicsCar<MonsterTruck>(root, parts, look);
            truck.charecter = skeleton;
            truck.rayPoint = ray.transform();
            truck.fakeBody = *parts.shellSprite;
            const std::string c = "colour " + std::to_string(k) + " ";
            truck.bodyColors = {host::MakeSprite(c + "0"), host::MakeSprite(c + "1"),
                                host::MakeSprite(c + "2")};
        });
        return path;
    }

    MonsterTruck& Driven() const { return *panel->monsterTrucks[0]; }
    MonsterTruck& Parked() const { return *panel->monsterTrucks[1]; }
    // One physics step per frame, so a count of frames is a count of steps.
    void PhysicsSteps(int n) { Step(n, 0.02f); }
    // The wheels' local positions, in the order of the joints.
    static std::vector<host::Vector3> Axles(const MonsterTruck& truck) {
        std::vector<host::Vector3> at;
        for (auto& joint : truck.wheelColliders)
            at.push_back(joint->transform().localPosition());
        return at;
    }
    bool DrivesOn(const MonsterTruck& truck, float seconds = 2) {
        const float x = truck.transform().position().x;
        StepSeconds(seconds);
        return truck.transform().position().x > x + 1;
    }

    SceneController* runner = nullptr;
    WashingController* entry = nullptr;
    SpreyController* station = nullptr;
    MinsterCarChange* panel = nullptr;
};

} // namespace vroomtest
