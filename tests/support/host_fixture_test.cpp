/*
 * Checks the host fixture's own promises: how many frames StepUntil takes and what it reports when
 * a limit runs out, and which frames each pointer gesture fills. The first group compares the
 * host's frame counter before and after a call. The second puts a probe component in an empty
 * scene, which writes one short text per frame, and compares the list with the expected one after
 * each gesture.
 */
#include <string>

#include <functional>
#include <sstream>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/HostFixture.h"

namespace {

class StepUntilTest : public vroomtest::HostTest {
protected:
    long long Frame() { return host().clock().frame; }
};

TEST_F(StepUntilTest, AConditionThatHoldsStepsNothingAndOneThatComesStopsAtIt) {
    EXPECT_TRUE(StepUntil([] { return true; }, Frames{10}));
    // Zero frames shows that the condition is checked before the first step.
    EXPECT_EQ(Frame(), 0);
    const long long start = Frame();
    // Four frames lie well within the limit of one second, about 60 frames, so the condition ends
    // the wait.
    EXPECT_TRUE(StepUntil([&] { return Frame() == start + 4; }, Seconds{1}));
    EXPECT_EQ(Frame(), start + 4);
}

TEST_F(StepUntilTest, EachLimitSaysItRanOutAfterExactlyItsSpan) {
    struct Case {
        const char* what;
        StepLimit limit;
        float timeScale;
        long long frames;
        const char* says;
    };
    // At 60 frames a second, 0.5 s takes 30 frames. At half time scale each frame adds 1/120 s of
    // game time, so the same limit takes 60. The stopped case's 1200 frames are 20 s of real time.
    const Case cases[] = {
        {"frames", Frames{3}, 1, 3, "frame limit of 3"},
        {"game seconds", Seconds{0.5f}, 1, 30, "0.5 s of game time"},
        {"game seconds, slowed", Seconds{0.5f}, 0.5f, 60, "0.5 s of game time"},
        // A stopped clock ends on real time instead of stepping for ever.
        {"game seconds, stopped", Seconds{0.1f}, 0, 1200, "real time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Time::SetTimeScale(c.timeScale);
        const long long start = Frame();
        ::testing::AssertionResult r = StepUntil([] { return false; }, c.limit);
        EXPECT_FALSE(r);
        // A tolerance of one frame, because summed float frame times may reach the limit a frame
        // early or late.
        EXPECT_NEAR(double(Frame() - start), double(c.frames), 1);
        EXPECT_NE(std::string(r.message()).find(c.says), std::string::npos) << r.message();
    }
}

TEST_F(StepUntilTest, WithoutALimitTheFixturesOwnApplies) {
    stepLimit = Frames{7};
    const long long start = Frame();
    EXPECT_FALSE(StepUntil([] { return false; }));
    EXPECT_EQ(Frame() - start, 7);
}

// Writes what the mouse did in each frame: "D" down, "U" up, "H" held, "-" nothing, and the
// x of the pointer while it is down.
class PointerProbe : public host::Component {
public:
    std::vector<std::string> frames;
    void OnFrame() override {
        using host::Input;
        std::ostringstream f;
        f << (Input::GetMouseButtonDown(0) ? "D" : "") << (Input::GetMouseButtonUp(0) ? "U" : "");
        // Held is written only in a frame with neither edge, so a press frame reads "D100" and not
        // "DH100".
        if (f.str().empty()) f << (Input::GetMouseButton(0) ? "H" : "-");
        if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) f << int(Input::mousePosition().x);
        frames.push_back(f.str());
    }
};

class PointerInputTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Pointer");
        AddMainCamera(5);
        probe = &host::SceneObject::Create("Probe").AddComponent<PointerProbe>();
        // Runs a frame with the probe in place, then drops what it wrote, so each test starts from
        // an empty list.
        Step();
        probe->frames.clear();
    }
    PointerProbe* probe = nullptr;
};

TEST_F(PointerInputTest, EachGestureTakesTheFramesItPromises) {
    struct Case {
        const char* what;
        std::function<void()> gesture;
        std::vector<std::string> frames;
    };
    // The drag presses at 100, slides 200 in two steps of 100, holds one frame at 300 and
    // releases: five entries. The world tap's 960 is half of a screen width of 1920.
    const Case cases[] = {
        {"tap",
         [this] {
             Tap({100, 50});
         },
         {"D100", "U"}},
        // The release queued with the press waits for the next frame.
        {"quick tap",
         [this] {
             QuickTap({100, 50});
             Step();
         },
         {"D100", "U"}},
        {"drag",
         [this] {
             Drag({100, 50}, {300, 50}, 2, 1);
         },
         {"D100", "H200", "H300", "H300", "U"}},
        // The main camera maps the world's origin to the middle of the screen.
        {"world tap",
         [this] {
             TapWorld({0, 0, 0});
         },
         {"D960", "U"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe->frames.clear();
        c.gesture();
        EXPECT_EQ(probe->frames, c.frames);
        // Idle frames let the release pass before the next gesture; what the probe writes in them
        // is cleared at the top of the loop.
        Step(2);
    }
}

} // namespace
