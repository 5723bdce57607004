// The sparkles that close a wash: one per "Shine" point of the car, then the joy sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"
#include "workshop/wash/Shine.h"

namespace {

using host::Vector3;

// Runs the closing sparkles on a bare car and checks their timing, their clean-up and the flags
// they hold. AddPoints gives the body its "Shine" points, Make builds the object under test with
// or without a sparkle template, and Tick steps frames while keeping the time. The points are
// added before Make and Start in each test that uses them. Instrument's inProcess and inAnimation
// are shared state, so the tests use them both to observe a run and to play another tool getting
// in its way.
class ShineTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(5, "Taxi");
        AddMainCamera();
        station = &host::SceneObject::Create("Station").AddComponent<EmptyMono>();
        car = &host::SceneObject::Create("Car");
        body = &host::SceneObject::Create("Body", &car->transform());
        sparkle = &host::SceneObject::Create("Sparkle");
        sparkle->AddComponent<host::SpriteRenderer>();
        dryer = &host::SceneObject::Create("Dryer");
        icon = &host::SceneObject::Create("Icon");
        icon->transform().SetPosition({4, -3, 0});
    }
    void TearDown() override {
        // The shine was built on objects of the scene, so it is destroyed before the fixture takes
        // the host down.
        shine.reset();
        HostTest::TearDown();
    }

    void AddPoints(int count) {
        auto& holder = host::SceneObject::Create("Shine", &body->transform());
        for (int i = 0; i < count; ++i)
            host::SceneObject::Create("Point", &holder.transform()).transform().SetPosition({float(i), 1, 0});
    }
    // Each call replaces the previous shine, so a reference from an earlier call must not be used
    // afterwards.
    Shine& Make(bool withTemplate = true) {
        shine = std::make_unique<Shine>(
            *station, dryer->transform(), car->transform(), icon->transform(), [this] { ++joy; }, nullptr,
            nullptr, withTemplate ? &sparkle->transform() : nullptr, nullptr, nullptr);
        return *shine;
    }
    // Steps a frame and keeps the time.
    void Tick() {
        Step();
        // Time passed through StepSeconds is not added here, so now measures only the stretches
        // stepped with Tick.
        now += kFrame;
    }

    EmptyMono* station = nullptr;
    host::SceneObject* car = nullptr;
    host::SceneObject* body = nullptr;
    host::SceneObject* sparkle = nullptr;
    host::SceneObject* dryer = nullptr;
    host::SceneObject* icon = nullptr;
    std::unique_ptr<Shine> shine;
    int joy = 0;
    float now = 0;
};

TEST_F(ShineTest, EachPointSparklesOnceAndTheJoyFollowsTheLastByOneAndThreeQuarterSeconds) {
    AddPoints(3);
    Shine& s = Make();
    s.Start();
    std::vector<float> biggest(3, 0);
    float lastAppeared = -1;
    while (joy == 0 && now < 10) {
        Tick();
        // The list reaches three entries when the last point's sparkle appears; that moment is
        // kept once, as the start of the 1.75 s measured below.
        if (s.shines.size() == 3 && lastAppeared < 0) lastAppeared = now;
        for (std::size_t i = 0; i < s.shines.size(); ++i)
            if (s.shines[i]) biggest[i] = std::max(biggest[i], s.shines[i]->localScale().x);
        if (!s.shines.empty()) {
            EXPECT_TRUE(s.shining);
            EXPECT_TRUE(Instrument::inProcess());
            EXPECT_TRUE(Instrument::inAnimation());
        }
    }
    ASSERT_EQ(joy, 1);
    EXPECT_TRUE(Logged("Inprocess Passetd"));
    EXPECT_NEAR(now - lastAppeared, 1.75f, 3 * kFrame);
    for (float b : biggest) {
        EXPECT_GE(b, 1.0f);
        EXPECT_LE(b, 2.0f);
    }
    // The sparkles went, each with its host; the template was left at zero size.
    EXPECT_EQ(host::FindObject("Sparkle(Clone)"), nullptr);
    EXPECT_EQ(host::FindObject("EmptyMono"), nullptr);
    EXPECT_EQ(sparkle->transform().localScale(), Vector3::zero());

    // Icons work again a second after the joy.
    StepSeconds(0.9f);
    EXPECT_TRUE(Instrument::inAnimation());
    StepSeconds(0.2f);
    EXPECT_FALSE(Instrument::inAnimation());
    EXPECT_FALSE(Instrument::inProcess());
    EXPECT_FALSE(s.shining);
    EXPECT_EQ(joy, 1);
}

TEST_F(ShineTest, AToolTakenUpBeforeTheRunBeginsCancelsIt) {
    AddPoints(3);
    Shine& s = Make();
    s.Start();
    StepSeconds(0.2f);
    // At 0.2 s the 0.3 s arm has not run out, so the run finds the flag set when it is due to
    // begin and gives up without touching the joy.
    Instrument::inProcess() = true; // an icon tapped right after the dryer
    StepSeconds(3);
    EXPECT_TRUE(Logged("Inprocess"));
    EXPECT_FALSE(Logged("Inprocess Passetd"));
    EXPECT_TRUE(s.shines.empty());
    EXPECT_FALSE(s.shining);
    EXPECT_FALSE(Instrument::inAnimation());
    EXPECT_EQ(joy, 0);
}

TEST_F(ShineTest, WithoutPointsOrTemplateTheJoyComesAtOnce) {
    // The case without points must come first, since points added to the body stay there for the
    // second pass.
    for (bool points : {false, true}) {
        SCOPED_TRACE(points ? "no template" : "no points");
        if (points) AddPoints(3);
        Shine& s = Make(!points);
        s.Start();
        // The first pass leaves joy at 1 and the clock advanced; without both resets the second
        // loop would end before its first frame.
        joy = 0;
        now = 0;
        while (joy == 0 && now < 3)
            Tick();
        EXPECT_EQ(joy, 1);
        EXPECT_NEAR(now, 0.8f, 3 * kFrame); // the 0.3 s arm and the run's first 0.5 s
        EXPECT_TRUE(s.shines.empty());
        // This outlasts the one-second hold after the joy, so the shared flag is clear again
        // before the next pass starts.
        StepSeconds(1.2f);
        EXPECT_FALSE(Instrument::inAnimation());
    }
}

// The car leaves the wash mid-run: the run ends there and touches the next visit's flags never.
TEST_F(ShineTest, ForceHideEndsARunForGood) {
    AddPoints(3);
    Shine& s = Make();
    s.Start();
    while (s.shines.empty() && now < 3)
        Tick();
    // Stopping at exactly one sparkle proves the run is cut with two points still to come, and
    // fails the test if the loop merely ran out of time.
    ASSERT_EQ(s.shines.size(), 1u);
    s.ForceHide();
    Step(); // the end of the frame takes the destroyed
    EXPECT_EQ(host::FindObject("Sparkle(Clone)"), nullptr);
    EXPECT_EQ(host::FindObject("EmptyMono"), nullptr);
    EXPECT_FALSE(s.shining);

    // Both flags are raised by hand after the cut. Any leftover step of the old run would clear
    // them or add to joy within the five seconds, which is longer than the rest of the run.
    Instrument::inProcess() = true; // the next visit's tool in use
    Instrument::inAnimation() = true;
    StepSeconds(5);
    EXPECT_EQ(joy, 0);
    EXPECT_TRUE(Instrument::inProcess());
    EXPECT_TRUE(Instrument::inAnimation());
    EXPECT_EQ(host::FindObject("Sparkle(Clone)"), nullptr);
}

} // namespace
