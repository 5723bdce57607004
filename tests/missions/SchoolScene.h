#pragma once
#include <cstddef>

#include "content/schoolbus/SchoolContent.h"
#include "missions/schoolbus/BusControlls.h"
#include "missions/schoolbus/CarController.h"
#include "platform/core/Host.h"
#include "tests/support/VehicleRoadFixture.h"

namespace missiontest {

// The school bus on its endless road with its control panel on the main camera, wired as the
// scene set-up does, controls shown.
class SchoolTest : public vroomtest::VehicleRoadTest {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::InstallSchoolBus(host());
    }

    void BuildScene() {
        BuildRoad(content::school::Spec());
        panel = &content::AddVehiclePanel(*camera, content::school::Panel());
        car = &PlaceVehicle<SchoolBus::CarController>("Bus/Car", true);
        panel->ShowControlls();
        Step(1);
    }

    std::size_t Seated() const { return car->getCharecter.size(); }
    bool Driving() const { return car->motor(); }
    // Busy through CarBaseController: the bus's own work or a party.
    bool Busy() const { return static_cast<const CarBaseController&>(*car).inProcess(); }

    // Presses the order button (a child, or the school once full) and waits until the bus
    // has done that work and is free again.
    ::testing::AssertionResult OrderAndWait() {
        car->AddCharecterOrPlaceButton();
        Step(1);
        return StepUntil([&] { return !Busy() && !car->correntCharecter && !car->correntPlace; });
    }

    SchoolBus::BusControlls* panel = nullptr;
    SchoolBus::CarController* car = nullptr;
};

} // namespace missiontest
