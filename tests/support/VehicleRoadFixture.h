#pragma once
#include <string>

#include "content/road/RoadContent.h"
#include "content/roaditems/RoadItemsContent.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneData.h"
#include "platform/core/Host.h"
#include "platform/render/Screen.h"
#include "tests/support/DrivingFixture.h"

namespace vroomtest {

// A vehicle of the call games on its endless road, wired as the scene set-up does: the main
// camera follows it, the road lays its pieces, a full-HD screen. Each game's fixture builds
// its road, its panel and its vehicle template with the steps below, in the scene's order.
class VehicleRoadTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        content::InstallRoad(host());
        content::InstallRoadItems(host());
        host::Screen::SetSize(1920, 1080);
    }

    // The main camera with its follow camera, then the vehicle game's road (enabled), given a
    // frame to lay its first pieces.
    void BuildRoad(const content::VehicleSceneSpec& spec) {
        camera = &host::SceneObject::Create("MainCamera");
        follow = &content::AddFollowCamera(*camera);
        road = &content::AddVehicleRoad(host::SceneObject::Create("Road"), spec);
        Step(1);
    }

    // The vehicle template placed on the road at its start and handed the scene; with
    // `controls` the panel on the camera is its set of controls.
    template <class Car> Car& PlaceVehicle(const std::string& templatePath, bool controls) {
        float y = RoadY(0).value_or(0);
        host::SceneObject& made = host::Instantiate(*host().assets().LoadTemplate(templatePath),
                                                    {0, y + 0.3f, 0}, host::Quaternion::Identity());
        Car& car = *made.GetComponent<Car>();
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = camera;
        if (controls) data.InitControlls();
        data.indefeniteController = road;
        car.InitScene(data, {});
        return car;
    }

    host::SceneObject* camera = nullptr;
    CameraFollowController* follow = nullptr;
    IndefeniteController* road = nullptr;
};

} // namespace vroomtest
