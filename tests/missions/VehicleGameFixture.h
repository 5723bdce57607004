#pragma once
#include "content/Content.h"
#include "content/icecream/IceCreamContent.h"
#include "content/schoolbus/SchoolContent.h"
#include "content/vehicle/VehicleScene.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

namespace missiontest {

// A shipped vehicle scene opened by its number, as the menu opens it, with every template
// the app installs.
class VehicleGameTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
    }

    void Open(int number) {
        host().scenes().Load(number);
        Step();
    }
};

} // namespace missiontest
