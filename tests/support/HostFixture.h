#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/services/Analytics.h"

namespace host {
class Camera;
class SceneObject;
} // namespace host

namespace vroomtest {

// A new empty folder under the system's temp folder, named after the running test.
std::filesystem::path FreshFolder();

// A fresh host and data folder per test, a fixed frame time, a seeded random generator and
// the log captured; stepping until a condition holds, and pointer input at screen or world
// points.
class HostTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // How long StepUntil may step: a number of frames, or seconds of game time.
    struct Frames {
        int count;
    };
    struct Seconds {
        float value;
    };
    using StepLimit = std::variant<Frames, Seconds>;

    void SetUp() override;
    void TearDown() override;

    host::Host& host() { return *host_; }

    // Advances whole frames of kFrame (or `dt`) seconds of real time.
    void Step(int frames = 1, float dt = kFrame);
    // Advances frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = kFrame);

    // Steps frames until `done` holds (it is checked before each frame and once after the
    // last), at most up to `limit`; on failure the result says which limit ran out. With no
    // limit, the fixture's `stepLimit`.
    ::testing::AssertionResult StepUntil(const std::function<bool()>& done, StepLimit limit);
    ::testing::AssertionResult StepUntil(const std::function<bool()>& done) {
        return StepUntil(done, stepLimit);
    }

    // Pointer input, one finger at a time or several by number. Each call queues the input
    // for the next frame and steps that frame, except where it says otherwise.
    static host::Vector2 ScreenOf(host::Vector3 world); // through the main camera
    void Press(host::Vector2 screen, int finger = 0);
    void PressWorld(host::Vector3 world, int finger = 0) { Press(ScreenOf(world), finger); }
    void MoveTo(host::Vector2 screen, int finger = 0);
    void MoveToWorld(host::Vector3 world, int finger = 0) { MoveTo(ScreenOf(world), finger); }
    void Release(int finger = 0);
    // A press, a frame, the release and a frame.
    void Tap(host::Vector2 screen);
    void TapWorld(host::Vector3 world) { Tap(ScreenOf(world)); }
    // A tap on the middle of a UI element, where a finger would press it.
    void TapUi(const host::SceneObject& element);
    // Press and release queued together, then one frame: the host shows the press in that
    // frame and keeps the release for the next frame the test steps.
    void QuickTap(host::Vector2 screen);
    // Moves a pressed finger in a straight line over `frames` frames, one step each.
    void Slide(host::Vector2 from, host::Vector2 to, int frames, int finger = 0);
    void SlideWorld(host::Vector3 from, host::Vector3 to, int frames, int finger = 0);
    // Press at `from`, slide to `to` over `frames` frames, hold there `holdFrames` more
    // frames, then release.
    void Drag(host::Vector2 from, host::Vector2 to, int frames = 2, int holdFrames = 0);
    void DragWorld(host::Vector3 from, host::Vector3 to, int frames = 2, int holdFrames = 0);

    // A fresh recording fake installed as the host's product (or platform) analytics; it
    // lives as long as the host.
    host::RecordingProductAnalytics* RecordProductAnalytics();
    host::RecordingPlatformAnalytics* RecordPlatformAnalytics();

    // An empty scene registered under `number` and loaded, for the objects a test makes.
    void OpenEmptyScene(int number, const std::string& name);
    // The main camera: an object "Main Camera" tagged "MainCamera" at `at`, orthographic.
    static host::Camera& AddMainCamera(float orthographicSize = 5, host::Vector3 at = {0, 0, -10});

    bool Logged(const std::string& part) const;
    // How many log lines are exactly `line`.
    int CountLogged(const std::string& line) const;
    const std::vector<std::string>& logs() const { return logs_; }

    // Rebuilds the host on the same data folder (as a restart of the app would).
    void Restart();

    virtual host::HostOptions Options();

    std::filesystem::path dataDir;
    StepLimit stepLimit = Seconds{30}; // what StepUntil allows when the call gives no limit

private:
    std::unique_ptr<host::Host> host_;
    std::vector<std::string> logs_;
    int sink_ = 0;
};

// A host whose assets come from a folder of the test's own, `assetFolder()`, which the test fills.
class OwnAssetsTest : public HostTest {
protected:
    std::filesystem::path assetFolder() const { return dataDir / "assets"; }
    host::HostOptions Options() override {
        host::HostOptions o = HostTest::Options();
        o.assetDir = assetFolder();
        return o;
    }
};

} // namespace vroomtest
