/*
 * Adds the driving content to the host fixture, with helpers to place a car and to measure the
 * road beneath a point.
 */
#pragma once
#include <optional>

#include "content/driving/DrivingContent.h"
#include "driving/car/CarBaseController.h"
#include "driving/road/Helper.h"
#include "driving/road/RoadPrefab.h"
#include "kit/night/NightModeController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Physics.h"
#include "progression/MapController.h"
#include "tests/support/HostFixture.h"

namespace vroomtest {

// A fresh host with the driving content installed.
class DrivingTest : public HostTest {
protected:
    void SetUp() override {
        // The base class creates the host that the content is installed into, so it must run
        // first.
        HostTest::SetUp();
        content::InstallDriving(host());
    }

    CarBaseController& SpawnCar(host::Vector3 at) {
        // The car belongs to the scene; the caller gets only a reference.
        host::SceneObject* t = host().assets().LoadTemplate("Driving/Car");
        host::SceneObject& car = host::Instantiate(*t, at, host::Quaternion::Identity());
        return *car.GetComponent<CarBaseController>();
    }

    // The height of the road surface straight below x.
    static std::optional<float> RoadY(float x) {
        // The ray falls from y = 2000 to y = -3000 and hits the "Road" layer only, so a car in
        // between does not count. Where there is no road the result is empty.
        host::RaycastHit hit = host::Physics::Raycast({x, 2000}, {0, -1}, 5000, host::Layers::Mask("Road"));
        if (!hit) return std::nullopt;
        return hit.point.y;
    }
};

} // namespace vroomtest
