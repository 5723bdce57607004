// The dryer comes down over the car, blows its drops off one by one, flies away and puts the
// icons back; it waits for the shine, and its time in use is charged.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/workshop/WaterToolsFixture.h"
#include "workshop/wash/Dryer.h"
#include "workshop/wash/Shine.h"

namespace {

using host::Vector3;

// Drives the dryer through the station frame by frame and checks its whole course: the descent,
// the blowing of drops, the flight away, the return of the icons and the stars charged. SetUp
// builds a bare dryer object and a shine that shares its icon; each test then picks the dryer and
// samples it as time steps on. The tests also set and read Instrument's shared inProcess and
// inAnimation flags, and a set inProcess keeps a pick from starting the dryer. Away must be polled
// after a pick, because a dryer that has not started also counts as away.
class DryerTest : public vroomtest::WaterToolsTest {
protected:
    void SetUp() override {
        WaterToolsTest::SetUp();
        dryerObject = &host::SceneObject::Create("Dryer");
        for (const char* name : {"Points", "Winds", "WindsMask"}) {
            auto& child = host::SceneObject::Create(name);
            child.transform().SetParent(&dryerObject->transform(), false);
        }
        // The points lie well outside the drops' span of -1.8 to 1.8, so a blown drop has a real
        // distance to fly.
        for (float x : {-6.0f, 6.0f, 7.0f}) {
            auto& point = host::SceneObject::Create("Point");
            point.transform().SetParent(Child("Points"), false);
            point.transform().SetLocalPosition({x, 2, 0});
        }
        dryerObject->SetActive(false);
        auto& shineObject = host::SceneObject::Create("Shine tool");
        shine = &Keep(std::make_unique<Shine>(*station, shineObject.transform(), car->transform(), Icon(4),
                                              nullptr, nullptr, sounds, nullptr, nullptr, nullptr));
        dryer = &Keep(std::make_unique<Dryer>(
            *station, dryerObject->transform(), car->transform(), Icon(4), [this] { ++done; }, nullptr,
            sounds, shine, nullptr, nullptr));
    }

    // Searches direct children only and returns null for an unknown name. Callers use the result
    // directly, so the name must be one that SetUp created.
    host::Transform* Child(const char* name) const {
        for (int i = 0; i < dryerObject->transform().childCount(); ++i)
            if (dryerObject->transform().GetChild(i)->object().name == name)
                return dryerObject->transform().GetChild(i);
        return nullptr;
    }
    // Lays the drops in a row 0.4 apart under the car's water holder: ten of them run from x =
    // -1.8 to 1.8. The returned references let a test notice when a drop has been destroyed.
    std::vector<host::Ref<host::Transform>> AddDrops(int n) {
        std::vector<host::Ref<host::Transform>> drops;
        for (int i = 0; i < n; ++i) {
            auto& d = host::Instantiate(*drop, Vector3{-1.8f + 0.4f * float(i), 0.5f, 0},
                                        host::Quaternion::Identity(), &WaterOf(*car));
            d.SetActive(true);
            drops.emplace_back(d.transform());
        }
        return drops;
    }
    bool IconsAt(float scale) const {
        for (int i = 0; i < 5; ++i)
            if (std::fabs(Icon(i).localScale().x - scale) > 1e-4f) return false;
        return true;
    }
    bool Away() const { return !dryerObject->activeSelf() && !Instrument::inAnimation(); }

    host::SceneObject* dryerObject = nullptr;
    Shine* shine = nullptr;
    Dryer* dryer = nullptr;
};

TEST_F(DryerTest, WithoutDropsItComesDownBlowsTwoSecondsAndFliesAway) {
    station->Pick(*dryer);
    EXPECT_TRUE(Instrument::inAnimation());
    EXPECT_TRUE(dryerObject->activeSelf());
    EXPECT_NEAR(dryerObject->transform().localPosition().y, -1.3f + 5, 1e-4f);
    StepSeconds(0.1f);
    EXPECT_TRUE(IconsAt(0)); // every icon shrinks away

    // Five units at ten units a second.
    float t = 0.1f;
    // The clock starts at 0.1 because that much was already stepped for the icons. The cap of 2
    // keeps a dryer that never arrives from hanging the test.
    while (!dryer->trunedOn && t < 2) {
        EXPECT_FALSE(Child("Winds")->object().activeSelf());
        Step();
        t += kFrame;
    }
    EXPECT_NEAR(t, 0.5f, 0.05f);
    EXPECT_EQ(dryerObject->transform().localPosition(), (Vector3{0.79f, -1.3f, 0}));
    EXPECT_EQ(LoopClip(), "Dry");

    t = 0;
    while (dryer->trunedOn && t < 5) {
        Step();
        t += kFrame;
        // The step above may be the one that ends the blowing, so the winds are checked only if
        // the dryer is still on.
        if (dryer->trunedOn) {
            EXPECT_TRUE(Child("Winds")->object().activeSelf());
            EXPECT_TRUE(Child("WindsMask")->object().activeSelf());
        }
    }
    EXPECT_NEAR(t, 2.0f, 0.05f); // a second before it looks for drops and one after
    EXPECT_EQ(LoopClip(), "");
    // The winds are checked a frame after trunedOn falls, and done is still 0 then because it is
    // counted only once the dryer has flown up.
    Step();
    EXPECT_FALSE(Child("Winds")->object().activeSelf());
    EXPECT_EQ(done, 0);

    ASSERT_TRUE(StepUntil([&] { return Away(); }, Seconds{1}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Instrument::inProcess());
    StepSeconds(0.2f);
    EXPECT_TRUE(IconsAt(1)); // back once the dryer has gone
    StepSeconds(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(dryerObject->activeSelf());
}

TEST_F(DryerTest, TenDropsAreBlownOffAFifthOfASecondApart) {
    auto drops = AddDrops(10);
    station->Pick(*dryer);
    // -1 means not seen yet; real times are always above zero, so each slot is written once, at
    // the first sighting.
    std::vector<float> shaken(10, -1), gone(10, -1);
    float t = 0;
    while (!Away() && t < 10) {
        Step();
        t += kFrame;
        for (int i = 0; i < 10; ++i) {
            // The reference is tested before it is followed, so a destroyed drop and a
            // switched-off one both count as gone.
            bool here = drops[i] && drops[i]->object().activeSelf();
            if (shaken[i] < 0 && here && drops[i]->eulerAngles().z != 0) shaken[i] = t;
            if (gone[i] < 0 && !here) gone[i] = t;
        }
    }
    ASSERT_TRUE(Away());
    EXPECT_TRUE(Logged("10 Body 10"));
    for (int i = 0; i < 10; ++i) {
        ASSERT_GE(shaken[i], 0) << "drop " << i;
        ASSERT_GE(gone[i], 0) << "drop " << i;
        if (i > 0) {
            // Both times are rounded to whole frames, so their difference can miss 0.2 s by about
            // a frame.
            EXPECT_NEAR(shaken[i] - shaken[i - 1], 0.2f, 1.5f * kFrame) << "drop " << i;
        }
        // The shake, the grow, half a second's wait, then a short flight to a point.
        EXPECT_GT(gone[i] - shaken[i], 0.5f) << "drop " << i;
        EXPECT_LT(gone[i] - shaken[i], 1.6f) << "drop " << i;
    }
    // Blowing starts a second after the dryer arrives at 0.5 s.
    EXPECT_NEAR(shaken[0], 1.5f, 0.05f);
    StepSeconds(0.2f);
    EXPECT_EQ(Drops(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(DryerTest, WhileTheShineRunsItNeitherStartsNorPutsTheIconsBack) {
    // Only the flag is set and no sparkle run is started, so the test decides exactly when the
    // shine counts as running.
    shine->shining = true;
    station->Pick(*dryer);
    EXPECT_FALSE(dryerObject->activeSelf());
    EXPECT_FALSE(Instrument::inProcess());
    EXPECT_FALSE(Instrument::inAnimation());
    StepSeconds(1);
    EXPECT_FALSE(dryerObject->activeSelf());

    // The shine starts from the dryer's done action: the dryer's own put-away then waits.
    shine->shining = false;
    // The capture copies the old action before the assignment replaces it, so next still counts
    // done and does not call itself.
    dryer->doneAction = [this, next = dryer->doneAction] {
        shine->shining = true;
        next();
    };
    station->Pick(*dryer);
    ASSERT_TRUE(StepUntil([&] { return Away(); }, Seconds{4}));
    StepSeconds(0.5f);
    EXPECT_TRUE(IconsAt(0));
    EXPECT_TRUE(Instrument::inProcess());
    shine->shining = false;
    // Clearing the flag does not bring the icons back by itself here; this Hide does the put-away
    // that was held up.
    dryer->Hide();
    StepSeconds(0.2f);
    EXPECT_TRUE(IconsAt(1));
    EXPECT_FALSE(Instrument::inProcess());
}

TEST_F(DryerTest, APickWhileAnotherToolIsInUseShowsNothing) {
    Instrument::inProcess() = true;
    station->Pick(*dryer);
    EXPECT_FALSE(dryer->blocked); // cleared by its Show
    EXPECT_FALSE(dryerObject->activeSelf());
    EXPECT_FALSE(Instrument::inAnimation());
    StepSeconds(3);
    EXPECT_TRUE(IconsAt(1));
    EXPECT_FALSE(dryer->trunedOn);
    EXPECT_EQ(done, 0);
}

TEST_F(DryerTest, ItsTimeInUseCostsAStarPerWholeSecondAfterTheFirst) {
    wallet->_coinsCount = 10;
    AddDrops(1);
    station->Pick(*dryer);
    float inUse = 0;
    while (Instrument::inProcess() && inUse < 10) {
        Step();
        inUse += kFrame;
    }
    // Down 0.5 s, a second, one drop's 0.2 s, a second, up 0.5 s.
    EXPECT_NEAR(inUse, 3.2f, 0.1f);
    // 3.2 s holds three whole seconds, so 10 - 3 = 7. The two further seconds below show that
    // charging stops with the use.
    EXPECT_EQ(wallet->CoinsCount(), 7);
    StepSeconds(2);
    EXPECT_EQ(wallet->CoinsCount(), 7);
}

} // namespace

namespace {

TEST_F(DryerTest, AHandBackWhileDryingReleasesTheWashAtOnce) {
    AddDrops(3);
    station->Pick(*dryer);
    ASSERT_TRUE(StepUntil([&] { return dryer->trunedOn; }, Seconds{1}));
    // Blowing begins a second after the dryer turns on, so at 0.6 s all three drops are still
    // waiting and the routine is cut midway.
    StepSeconds(0.6f);
    // With the routines stopped first, nothing is left to finish the flight, so ForceHide alone
    // has to clear the flags, the sound and the icons.
    station->StopAllRoutines(); // as the station does at hand-back
    dryer->ForceHide();
    EXPECT_FALSE(dryerObject->activeSelf());
    EXPECT_FALSE(Instrument::inAnimation());
    EXPECT_FALSE(Instrument::inProcess());
    EXPECT_EQ(LoopClip(), "");
    EXPECT_TRUE(IconsAt(1));
    // The cut run had about 2.5 s to go: 0.4 of the wait, 0.6 for three drops, 1 after them and
    // 0.5 up. Three seconds would show any late done.
    StepSeconds(3);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Child("Winds")->object().activeSelf());

    // The next pick works as usual.
    station->Pick(*dryer);
    EXPECT_TRUE(Instrument::inAnimation());
    ASSERT_TRUE(StepUntil([&] { return Away(); }, Seconds{6}));
    EXPECT_EQ(done, 1);
}

} // namespace
