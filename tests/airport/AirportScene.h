/*
 * Starts the airport scene for a test and supplies the steps for playing it by pointer. SetUp
 * finds the conductor and the camera follower; the X-ray pointer stays null until ToXRayBelt or
 * the test itself fills it, and the sample and silhouette helpers need it. FindNext builds on
 * DragSampleOnto, which waits for a ready sample and a silhouette within reach before it presses.
 */
#pragma once
#include <cmath>
#include <functional>
#include <memory>

#include "airport/CharecterController.h"
#include "airport/Passengers.h"
#include "airport/SceneControllerScaner.h"
#include "airport/Stations.h"
#include "content/Content.h"
#include "platform/core/Host.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "tests/support/HostFixture.h"

namespace airporttest {

// The authored airport hall (scene 16) loaded, analytics recorded, taps at world points.
class AirportTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        stepLimit = Frames{3000};
        // Recording starts before the scene loads, so events sent during loading are counted too.
        analytics = RecordProductAnalytics();
        content::Install(host());
        host().scenes().Load(16);
        Step();
        conductor = host::FindComponent<Airplane::CharecterController>();
        follow = host::FindComponent<Airplane::CamraFollow>();
    }

    bool Landed() { return conductor->enabled(); }

    // Walks passenger `k` from the choice to the running X-ray belt.
    void ToXRayBelt(int k = 0) {
        // A failed ASSERT leaves only this helper, not the calling test, and it needs a void
        // return type.
        ASSERT_TRUE(StepUntil([&] { return Landed(); }));
        TapWorld(Passenger(k).position());
        const host::Vector3 checkIn = conductor->points[10]->position();
        ASSERT_TRUE(StepUntil([&] {
            host::Vector3 p = Passenger(k).position();
            // Arrival is judged in the plane alone; a difference in z does not matter.
            return std::hypot(p.x - checkIn.x, p.y - checkIn.y) <= 0.1f;
        }));
        // Being within 0.1 of the point may come slightly before the walk ends, so some frames
        // pass before the bag is tapped.
        Step(20);
        TapWorld(Passenger(k).bag->position());
        xray = conductor->sceneControllerScaner.get();
        ASSERT_TRUE(StepUntil([&] { return !xray->drugObjects.empty(); }));
    }
    // Skips empty slots and items without a child, and returns null when no name matches; of
    // several matches the first wins.
    host::Transform* Silhouette(const std::string& name) {
        for (auto& t : xray->scanerIteams)
            if (t && t->object().name == name && t->childCount() >= 1) return t.get();
        return nullptr;
    }
    // Needs a sample on the belt, since front() on an empty vector is undefined; wait for
    // SampleReady first.
    host::Transform& Sample() { return *xray->drugObjects.front()->transform; }
    // Waits until the silhouette `name` passes near the inspection spot, then drags the sample
    // onto it (the check fires while still dragging) and lets go.
    void DragSampleOnto(const std::string& name) {
        ASSERT_TRUE(StepUntil([&] { return SampleReady(); }));
        host::Vector3 spot = xray->drugObjects.front()->startPosition;
        ASSERT_TRUE(StepUntil([&] {
            host::Transform* s = Silhouette(name);
            return s && !xray->updateSkip && std::fabs(s->position().x - spot.x) < 2;
        }));
        PressWorld(Sample().position());
        MoveToWorld(Silhouette(name)->position());
        Step(2);
        Release();
    }

    bool SampleReady() {
        // The emptiness check has to stand before front().
        return !xray->updateSkip && !xray->drugObjects.empty() && xray->drugObjects.front()->active;
    }
    // Drags the current sample onto its own silhouette.
    void FindNext() {
        ASSERT_TRUE(StepUntil([&] { return SampleReady(); }));
        // The name is read only after the wait, when the sample it belongs to is ready.
        DragSampleOnto(xray->hidenIteamsSprite.front()->name);
    }

    // The index is not checked; it must be within the conductor's list.
    AirportCharecter& Passenger(int i) { return *conductor->charecters[std::size_t(i)]; }
    int Count(const std::string& event) const {
        int n = 0;
        // The comparison adds 1 for an exact name match and 0 otherwise.
        for (auto& e : analytics->events)
            n += e.name == event;
        return n;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
    Airplane::CharecterController* conductor = nullptr;
    Airplane::CamraFollow* follow = nullptr;
    Airplane::SceneControllerScaner* xray = nullptr;
};

} // namespace airporttest
