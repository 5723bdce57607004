#pragma once
#include <string>
#include <vector>

#include "content/plane/PlaneContent.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneData.h"
#include "missions/plane/PlaneController.h"
#include "missions/plane/PlaneControlls.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "tests/support/VehicleRoadFixture.h"
#include "workshop/Washing.h"

namespace missiontest {

// The shipped planes on the plane game's flat road, with the shipped plane panel, the wash
// entry and a disabled scene runner on the main camera. MakePlanes parks the planes under
// "Cars" ("Plane 0" red, then white ones), hands each the scene in scene order as the set-up
// does, and shows the flown one as the level start does.
class PlaneTest : public vroomtest::VehicleRoadTest {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::InstallPlane(host());
    }

    std::vector<PlaneController*> MakePlanes(int count) {
        if (!road) BuildRoad(content::plane::Spec());
        if (!panel) {
            panel = &content::plane::AddPlanePanel(*camera);
            washing = &camera->AddComponent<WashingController>();
            runner = &camera->AddComponent<SceneController>();
            runner->SetEnabled(false); // holds the flown plane; runs no level
        }
        host::SceneObject& parent = host::SceneObject::Create("Cars");
        const float y = RoadY(0).value_or(0) + kHeight;
        planes.clear();
        for (int i = 0; i < count; ++i) {
            host::SceneObject* made = content::AddParkedCar(
                parent.transform(), i == 0 ? "Plane/RedCar" : content::plane::Spec().CarTemplate(),
                "Plane " + std::to_string(i));
            made->transform().SetPosition({0, y, 0});
            planes.push_back(made->GetComponent<PlaneController>());
        }
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = camera;
        data.InitControlls();
        data.indefeniteController = road;
        data.sceneController = runner;
        data.washingController = washing;
        for (PlaneController* p : planes)
            data.cars.emplace_back(p);
        for (PlaneController* p : planes)
            p->InitScene(data, {});
        PlaneController* flown = Flown();
        if (auto* body = flown->GetComponent<host::Body>()) body->SetType(host::BodyType::Dynamic);
        flown->object().SetActive(true);
        follow->SetEnabled(true);
        panel->ShowControlls();
        Step(1);
        return planes;
    }

    PlaneController* Flown() const { return panel->carController[std::size_t(panel->currentCar)].get(); }
    int Shown() const {
        int n = 0;
        for (PlaneController* p : planes)
            n += p->object().activeSelf() ? 1 : 0;
        return n;
    }

    // The visible bar button `name`, or none.
    host::SceneObject* Face(const std::string& name) const {
        for (auto* b : host::FindComponents<ControllButton>(true))
            if (b->object().name == name && b->object().activeInHierarchy()) return &b->object();
        return nullptr;
    }

    static constexpr float kHeight = 3;
    PlaneControlls* panel = nullptr;
    WashingController* washing = nullptr;
    SceneController* runner = nullptr;
    std::vector<PlaneController*> planes;
};

} // namespace missiontest
