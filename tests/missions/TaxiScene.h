#pragma once
#include "content/road/RoadContent.h"
#include "content/roaditems/RoadItemsContent.h"
#include "content/taxi/TaxiContent.h"
#include "driving/camera/PerspectiveMove.h"
#include "driving/scene/SceneData.h"
#include "missions/taxi/CarController.h"
#include "missions/taxi/TaxiControlls.h"
#include "platform/core/Host.h"
#include "platform/render/Screen.h"
#include "tests/driving/DrivingScene.h"

namespace missiontest {

// The taxi on an endless road with its control panel on the main camera, wired as the scene
// set-up does, controls shown.
class TaxiTest : public vroomtest::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        content::InstallRoad(host());
        content::InstallRoadItems(host());
        content::InstallTaxi(host());
        host::Screen::SetSize(1920, 1080);
    }

    void BuildScene() {
        host::SceneObject& cam = host::SceneObject::Create("MainCamera");
        follow = &content::AddFollowCamera(cam);
        host::SceneObject& roadObject = host::SceneObject::Create("Road");
        road = &content::taxi::AddTaxiRoad(roadObject);
        Step(1);
        panel = &content::taxi::AddTaxiPanel(cam);
        float y = RoadY(0).value_or(0);
        host::SceneObject& taxiObject = host::Instantiate(*host().assets().LoadTemplate("Taxi/Car"),
                                                          {0, y + 0.3f, 0}, host::Quaternion::Identity());
        car = taxiObject.GetComponent<Taxi::CarController>();
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = &cam;
        data.InitControlls();
        data.indefeniteController = road;
        car->InitScene(data, {});
        panel->ShowControlls();
        Step(1);
    }

    Taxi::TakerBehaviour& taker() { return *car->taker(); }
    float CarX() const { return car->transform().position().x; }
    bool Driving() const { return car->motor(); }

    // Asks the road for a passenger and waits until it is seated.
    void PickUp() {
        int before = taker().Count();
        road->AddCharecter(0, car->takeBehaviour);
        ASSERT_TRUE(StepUntil([&] { return taker().Count() == before + 1 && !car->inProcess(); }));
    }

    CameraFollowController* follow = nullptr;
    IndefeniteController* road = nullptr;
    Taxi::TaxiControlls* panel = nullptr;
    Taxi::CarController* car = nullptr;
};

} // namespace missiontest
