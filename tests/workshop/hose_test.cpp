// The hose showers the car by itself in passes every half second, the giraffe waters
// meanwhile and idles otherwise, and every drop slides a little down the car.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/Content.h"
#include "content/workshop/GiraffeSkeleton.h"
#include "driving/car/CarBaseController.h"
#include "driving/scene/SceneController.h"
#include "kit/hosts/EmptyMono.h"
#include "kit/utility/TransformUtility.h"
#include "platform/math/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "tests/workshop/WaterToolsFixture.h"
#include "workshop/wash/Hose.h"
#include "workshop/wash/WashingGiraff.h"

namespace {

using host::Vector3;

// A seed whose first draw of the shower's count (5 to 11) is `count`.
std::uint64_t SeedFor(int count) {
    for (std::uint64_t s = 1;; ++s) {
        host::Random::Seed(s);
        if (host::Random::Range(5, 12) == count) return s;
    }
}

class HoseTest : public vroomtest::WaterToolsTest {
protected:
    void SetUp() override {
        WaterToolsTest::SetUp();
        auto& giraffeObject = host::SceneObject::Create("Giraffe");
        auto& skeleton = giraffeObject.AddComponent<host::Skeleton>();
        skeleton.data = content::GiraffeSkeleton();
        giraffe = &giraffeObject.AddComponent<WashingGiraff>();

        hoseObject = &host::SceneObject::Create("Hose");
        shower = &hoseObject->AddComponent<host::ParticleSystem>();
        shower->playOnStart = false;
        shower->loop = true;
        hoseObject->SetActive(false);

        auto& sprayObject = host::SceneObject::Create("Drops collider");
        Water::collider() = sprayObject.AddComponent<host::BoxCollider>();
        Water::collider()->SetEnabled(false);
        hose = &MakeHose();
    }

    Hose& MakeHose() {
        return Keep(std::make_unique<Hose>(
            hoseObject->transform(), *station, [this] { ++done; }, car->transform(), Icon(3),
            drop->transform(), nullptr, sounds, giraffe, nullptr, nullptr));
    }
    // Picks the hose with the shower's count fixed.
    void PickWithCount(int count) {
        host::Random::Seed(SeedFor(count));
        station->Pick(*hose);
    }
    bool ShowerOff() const {
        return !hose->turnedOn && !Instrument::inProcess() && !giraffe->watering &&
               !Water::collider()->enabled() && LoopClip().empty();
    }
    const std::string& GiraffePlays() const { return giraffe->skeletonAnimation->animationName(); }

    WashingGiraff* giraffe = nullptr;
    host::SceneObject* hoseObject = nullptr;
    host::ParticleSystem* shower = nullptr;
    Hose* hose = nullptr;
};

struct PassCase {
    int count;
    int drops;
};
class HosePassesTest : public HoseTest, public testing::WithParamInterface<PassCase> {};

TEST_P(HosePassesTest, ASingleCarGetsOneDropAPassEveryHalfSecondThenTheShowerEnds) {
    const PassCase c = GetParam();
    PickWithCount(c.count);
    EXPECT_TRUE(hoseObject->activeSelf());
    EXPECT_TRUE(Logged("WaterShower"));
    EXPECT_TRUE(giraffe->watering);
    EXPECT_EQ(GiraffePlays(), "watering 2");
    EXPECT_TRUE(Water::collider()->enabled());
    EXPECT_EQ(LoopClip(), "shower");

    StepSeconds(0.25f);
    EXPECT_TRUE(shower->isPlaying()); // 0.2 s after the pick
    for (int pass = 0; pass < c.drops; ++pass) {
        EXPECT_EQ(Drops(), pass) << "before pass " << pass + 1;
        EXPECT_TRUE(hose->turnedOn && Instrument::inProcess());
        StepSeconds(0.5f);
    }
    // The last pass came at drops x 0.5 s; the shower ended right after it.
    EXPECT_EQ(Drops(), c.drops);
    EXPECT_TRUE(ShowerOff());
    EXPECT_FALSE(shower->isEmitting());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(GiraffePlays() == "Idle 1" || GiraffePlays() == "Idle 2");

    // Each drop lies on the car, under its "Water", grown by its tween to 1.5..3.
    for (int i = 0; i < Drops(); ++i) {
        host::Transform& d = *WaterOf(*car).GetChild(i);
        EXPECT_TRUE(d.object().activeSelf());
        EXPECT_NE(d.object().GetComponent<Water>(), nullptr);
        EXPECT_LE(std::fabs(d.position().x), 2.0f);
        EXPECT_LE(d.localScale().x, 3.0f);
        EXPECT_GE(d.localScale().x, 1.4f);
    }
    StepSeconds(2);
    EXPECT_EQ(Drops(), c.drops);
    EXPECT_EQ(done, 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, HosePassesTest,
                         testing::Values(PassCase{5, 3}, PassCase{6, 3}, PassCase{11, 6}));

TEST_F(HoseTest, EachListedCarGetsOneDropAPassAndAnotherPickDoesNotAddMore) {
    host::SceneObject& second = MakeCar("Second car", {10, 0, 0});
    hose->cars = {car->transform(), second.transform()};
    for (int use = 1; use <= 2; ++use) {
        PickWithCount(5);
        ASSERT_TRUE(StepUntil([&] { return !hose->turnedOn; }, Seconds{4}));
        // Five passes, one drop on each car in each; all are held by the washed car's "Water".
        EXPECT_EQ(Drops(), 10 * use) << "use " << use;
        int onSecond = 0;
        for (int i = 0; i < Drops(); ++i)
            if (WaterOf(*car).GetChild(i)->position().x > 7) ++onSecond;
        EXPECT_EQ(onSecond, 5 * use) << "use " << use;
        EXPECT_EQ(CountLogged("2,Count"), 5 * use);
        StepSeconds(0.2f);
    }
    EXPECT_EQ(done, 2);
}

TEST_F(HoseTest, ASecondUseStartsItsStarCountAfresh) {
    wallet->_coinsCount = 10;
    PickWithCount(5); // 1.5 s in process: one star
    ASSERT_TRUE(StepUntil([&] { return !hose->turnedOn; }, Seconds{3}));
    EXPECT_EQ(wallet->CoinsCount(), 9);

    PickWithCount(5);
    StepSeconds(0.9f); // the first second of a use is free again
    EXPECT_EQ(wallet->CoinsCount(), 9);
    ASSERT_TRUE(StepUntil([&] { return !hose->turnedOn; }, Seconds{3}));
    EXPECT_EQ(wallet->CoinsCount(), 8);
    StepSeconds(2); // nothing is charged once the shower is over
    EXPECT_EQ(wallet->CoinsCount(), 8);
}

TEST_F(HoseTest, APickWhileAnotherToolIsInUseShowersNothingAndItsShowOnlyClearsTheMark) {
    Instrument::inProcess() = true; // another tool is in use
    station->Pick(*hose);
    EXPECT_FALSE(hose->blocked); // Show has cleared it
    EXPECT_FALSE(hoseObject->activeSelf());
    StepSeconds(2);
    EXPECT_FALSE(Logged("WaterShower"));
    EXPECT_EQ(Drops(), 0);
    EXPECT_FALSE(giraffe->watering);
    EXPECT_EQ(LoopClip(), "");

    // During a show animation a pick neither showers nor marks the hose.
    Instrument::inProcess() = false;
    Instrument::inAnimation() = true;
    hose->Start();
    EXPECT_FALSE(hose->blocked);
    hose->Show();
    EXPECT_FALSE(hoseObject->activeSelf());
    EXPECT_FALSE(hose->turnedOn);

    Instrument::inAnimation() = false;
    station->Pick(*hose);
    EXPECT_TRUE(hose->turnedOn);
}

struct CutCase {
    const char* name;
    bool force; // ForceHide at the hand-back, else StopInstrument
    int done;
};
class HoseCutTest : public HoseTest, public testing::WithParamInterface<CutCase> {};

TEST_P(HoseCutTest, AShowerCutShortLeavesTheGiraffeIdlingAndTheDropsColliderOff) {
    const CutCase c = GetParam();
    PickWithCount(11);
    StepSeconds(1.25f);
    ASSERT_EQ(Drops(), 2);
    if (c.force)
        hose->ForceHide();
    else
        hose->StopInstrument();
    EXPECT_TRUE(ShowerOff());
    EXPECT_TRUE(GiraffePlays() == "Idle 1" || GiraffePlays() == "Idle 2");
    EXPECT_EQ(done, c.done);
    StepSeconds(3);
    EXPECT_EQ(Drops(), 2);
    EXPECT_FALSE(shower->isEmitting()); // the delayed start did not turn it back on
    // The giraffe goes back to picking idles by itself.
    float before = giraffe->timer;
    StepSeconds(0.5f);
    EXPECT_LT(giraffe->timer, before);
    // And the wash is free for the next tool.
    EXPECT_FALSE(Instrument::inProcess());
}

INSTANTIATE_TEST_SUITE_P(Cuts, HoseCutTest,
                         testing::Values(CutCase{"HandBack", true, 0}, CutCase{"Stop", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoseTest, TheGiraffePicksAnIdleEveryThreeToTenSecondsButNeverWhileWatering) {
    std::set<std::string> played;
    int picks = 0;
    float last = giraffe->timer;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Step();
        if (giraffe->timer > last) { // a new pick
            ++picks;
            EXPECT_GE(giraffe->timer, 3.0f - kFrame);
            EXPECT_LE(giraffe->timer, 10.0f);
        }
        last = giraffe->timer;
        if (picks > 0) played.insert(GiraffePlays());
    }
    EXPECT_GE(picks, 6);
    EXPECT_LE(picks, 21);
    EXPECT_EQ(played, (std::set<std::string>{"Idle 1", "Idle 2"}));

    giraffe->StartWathering();
    StepSeconds(15); // far past the watering animation and any idle timer
    EXPECT_EQ(GiraffePlays(), "watering 2");
    giraffe->StopWathering();
    EXPECT_TRUE(GiraffePlays() == "Idle 1" || GiraffePlays() == "Idle 2");
}

TEST_F(HoseTest, ADropSlidesALittleDownAndShrinksSlightlyThenStops) {
    host::SceneObject& d = host::Instantiate(*drop, Vector3{1, 1, 0}, host::Quaternion::Identity(), nullptr);
    d.transform().SetLocalScale(Vector3::one() * 2);
    d.SetActive(true);
    Water& water = *d.GetComponent<Water>();
    EXPECT_EQ(water.previewsStartPosition, (Vector3{1, 1, 0}));
    // Down by at most 2 x 0.5 x its scale, never sideways.
    EXPECT_EQ(water.endPosition.x, 1);
    EXPECT_LE(water.endPosition.y, 1);
    EXPECT_GE(water.endPosition.y, -1);
    ASSERT_TRUE(StepUntil([&] { return water.startAnimation; }, Seconds{30}));
    Vector3 at = d.transform().position();
    EXPECT_LT(Vector3::Distance(at, water.endPosition), 0.1f);
    EXPECT_LT(d.transform().localScale().x, 2.0f);
    EXPECT_GT(d.transform().localScale().x, 0.5f);
    StepSeconds(1);
    EXPECT_EQ(d.transform().position(), at); // the slide has ended
}

} // namespace

namespace {

// The shower on the shipped taxi of scene 5: its drops land on the body's own outline.
class ShippedTaxiHoseTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
    }
    void TearDown() override {
        hose.reset();
        HostTest::TearDown();
    }
    std::unique_ptr<Hose> hose;
};

TEST_F(ShippedTaxiHoseTest, EveryDropLandsOnTheCarsCollider) {
    host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
    host().scenes().Load(5);
    Step();
    CarBaseController* car = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        auto* runner = host::FindComponent<SceneController>();
        car = runner ? runner->carController() : nullptr;
        return car && car->object().activeInHierarchy();
    }));
    host::SceneObject* colliderObject = TransformUtility::Find("Collider", &car->transform());
    ASSERT_NE(colliderObject, nullptr);
    host::Collider& collider = *colliderObject->GetComponent<host::Collider>();
    // The station gives every car a holder for its drops.
    auto& water = host::SceneObject::Create("Water");
    water.transform().SetParent(car->body(), false);
    auto& dropTemplate = host::SceneObject::Create("Drop");
    dropTemplate.AddComponent<Water>();
    dropTemplate.SetActive(false);
    auto& hoseObject = host::SceneObject::Create("Hose");
    hoseObject.SetActive(false);
    auto& mono = host::SceneObject::Create("Station").AddComponent<EmptyMono>();
    hose = std::make_unique<Hose>(hoseObject.transform(), mono, nullptr, car->transform(),
                                  hoseObject.transform(), dropTemplate.transform(), nullptr, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(hose->collider);

    host::Random::Seed(SeedFor(11));
    hose->Start();
    hose->Show();
    int checked = 0, frames = 0;
    while (hose->turnedOn) {
        Step();
        for (; checked < water.transform().childCount(); ++checked) {
            Vector3 p = water.transform().GetChild(checked)->position();
            host::Vector2 at{p.x, p.y};
            host::Vector2 q = collider.ClosestPoint(at);
            EXPECT_LT(std::hypot(q.x - at.x, q.y - at.y), 0.05f) << "drop " << checked;
        }
        ++frames;
        ASSERT_LT(frames, 60 * 5);
    }
    EXPECT_GE(checked, 1);
    EXPECT_LE(checked, 6);
    EXPECT_EQ(CountLogged("1+" + colliderObject->transform().parent()->object().name), 6);
}

} // namespace
