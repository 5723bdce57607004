#pragma once
#include "content/taxi/TaxiContent.h"
#include "driving/camera/PerspectiveMove.h"
#include "missions/taxi/CarController.h"
#include "missions/taxi/TaxiControlls.h"
#include "platform/core/Host.h"
#include "tests/support/VehicleRoadFixture.h"

namespace missiontest {

// The taxi on an endless road with its control panel on the main camera, wired as the scene
// set-up does, controls shown.
class TaxiTest : public vroomtest::VehicleRoadTest {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::InstallTaxi(host());
    }

    void BuildScene() {
        BuildRoad(content::taxi::Spec());
        panel = &content::AddVehiclePanel(*camera, content::taxi::Panel());
        car = &PlaceVehicle<Taxi::CarController>("Taxi/Car", true);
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

    Taxi::TaxiControlls* panel = nullptr;
    Taxi::CarController* car = nullptr;
};

} // namespace missiontest
