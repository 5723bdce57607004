// The spray bottle on a small car: shots at a window and at the body, drops under "Water",
// bubbles, the second of listening after a release, and a put-away spray.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "driving/car/CarBaseController.h"
#include "driving/scene/SceneController.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerHit.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "tests/workshop/WashStationStandIn.h"
#include "workshop/Durt.h"
#include "workshop/DurtController.h"
#include "workshop/wash/Brush.h"
#include "workshop/wash/Sprey.h"
#include "workshop/wash/Water.h"

namespace {

using host::SceneObject;
using host::Vector3;

// The icon and kOffCar lie clear of the car, whose body spans x -4 to 4 and, at height 6, y -3 to
// 3. The window is 1.6 x 1.2 around its point, so it spans x 1.2 to 2.8 and y 0.4 to 1.6, well
// inside the body.
constexpr Vector3 kIcon{8, -8, 0};
constexpr Vector3 kWindow{2, 1, 0};
constexpr Vector3 kOffCar{-10, 6, 0};

class SprayTest : public vroomtest::HostTest {
protected:
    // Only the station and the sounds are made here. Each test calls MakeCar and then MakeSpray,
    // in that order, because the spray is built on the car's transform and counts the car's
    // windows.
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(5, "Taxi");
        AddMainCamera(10);
        station = &SceneObject::Create("Station").AddComponent<vroomtest::WashStationStandIn>();
        auto& soundObject = SceneObject::Create("Sounds");
        sounds = &soundObject.AddComponent<GameSoundController>();
        source = &soundObject.AddComponent<host::AudioSource>();
        sounds->audioSource = *source;
        // Shots() counts one-shots that are still playing, so this clip has to outlast a test; one
        // that ended would drop out of the count.
        sounds->gameSoundItems.push_back({"spray", host::MakeClip("spray", 60)});
    }
    void TearDown() override {
        // The spray is built on the scene's transforms, station and sounds, and its callback
        // writes to this fixture, so it goes before the host is torn down.
        spray.reset();
        HostTest::TearDown();
    }

    // A car of 8 x `height` whose body collider is tagged "Car", with "Water" for the drops
    // and, with `window`, one dirty window drawn over the body.
    void MakeCar(float height = 6, bool window = true) {
        car = &SceneObject::Create("Car");
        auto& body = SceneObject::Create("Body", &car->transform());
        body.AddComponent<host::SpriteRenderer>().sprite = host::MakeSprite("body", {8, height});
        auto& area = SceneObject::Create("Collider", &body.transform());
        area.tag = "Car";
        bodyArea = &area.AddComponent<host::BoxCollider>();
        bodyArea->size = {8, height};
        water = &SceneObject::Create("Water", &body.transform()).transform();
        // Without a window `glass` is not set, so such a test must not call Count().
        if (!window) return;
        auto& holder = SceneObject::Create("windows", &car->transform());
        glass = &SceneObject::Create("Window", &holder.transform());
        glass->transform().SetPosition(kWindow);
        glass->tag = "windowsDurt";
        auto& sprite = glass->AddComponent<host::SpriteRenderer>();
        sprite.sprite = host::MakeSprite("glass", {1.6f, 1.2f});
        // Above the body's default order, so the glass and not the body is topmost where the two
        // overlap.
        sprite.sortingOrder = 5;
        glass->AddComponent<host::BoxCollider>().size = {1.6f, 1.2f};
        glass->AddComponent<Durt>().space = 8;
    }

    // The bottle: nozzle "Point", a particle system on its third child, the "sprey" trigger,
    // and a collider of its own, which the nozzle looks through.
    void MakeSpray() {
        auto& tool = SceneObject::Create("Spray");
        SceneObject::Create("Point", &tool.transform());
        SceneObject::Create("Bottle", &tool.transform());
        SceneObject::Create("Mist", &tool.transform()).AddComponent<host::ParticleSystem>();
        tool.AddComponent<host::SpriteRenderer>().sprite = host::MakeSprite("spray", {1, 2});
        // Above the glass's 5, so the bottle's own collider would be the topmost hit wherever it
        // covers the car.
        tool.GetComponent<host::SpriteRenderer>()->sortingOrder = 20;
        tool.AddComponent<host::BoxCollider>().size = {1, 2};
        auto& animator = tool.AddComponent<host::SpriteAnimator>();
        animator.states = {{"idle", 1, true}, {"shoot", 0.3f, false}};
        animator.transitions = {{"", "shoot", "sprey", {}, false}, {"shoot", "idle", "", {}, true}};
        tool.SetActive(false);
        auto& drop = SceneObject::Create("Drop");
        drop.AddComponent<host::SpriteRenderer>().sprite = host::MakeSprite("drop", {0.2f, 0.3f});
        drop.AddComponent<Water>();
        drop.SetActive(false);
        icon = &SceneObject::Create("Icon");
        icon->transform().SetPosition(kIcon);
        // The callback only counts in `done`, which lets the tests tell when the spray asks to be
        // put away and that it asks once.
        spray = std::make_unique<Sprey>(
            tool.transform(), drop.transform(), *station, [this] { ++done; }, car->transform(),
            icon->transform(), nullptr, sounds, nullptr, nullptr);
    }

    // Holds the icon until the bottle is in hand.
    void Take() {
        // The finger goes down before the pick and stays down through the eight frames, which
        // makes this a hold and not a tap. It is still down on return, so the caller has to
        // Release().
        PressWorld(kIcon);
        station->Pick(*spray);
        Step(8);
        ASSERT_TRUE(spray->drug);
    }
    // Only a moving finger drags the bottle: small moves to and fro bring the nozzle to `at`,
    // coming up from below.
    void BringTo(Vector3 at) {
        // Twelve moves at each point alternate between 0.06 left and 0.06 right, so the finger
        // never rests. The last one, i = 11, is odd and leaves it 0.06 to the right of `at`,
        // within the 0.1 that the window test allows the nozzle.
        for (Vector3 via : {Vector3{at.x, -9, 0}, at})
            for (int i = 0; i < 12; ++i)
                MoveToWorld(via + Vector3{i % 2 ? 0.06f : -0.06f, 0, 0});
    }
    Vector3 Nozzle() const { return spray->point->position(); }

    int Shots() const {
        int n = 0;
        for (auto& c : source->playingOneShots())
            n += c->name == "spray";
        return n;
    }
    // Counts whatever hangs under "Water", including objects a test put there itself.
    int Drops() const { return water->childCount(); }
    float Count() const { return glass->GetComponent<Durt>()->space; }

    vroomtest::WashStationStandIn* station = nullptr;
    GameSoundController* sounds = nullptr;
    host::AudioSource* source = nullptr;
    SceneObject* car = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* glass = nullptr;
    host::BoxCollider* bodyArea = nullptr;
    host::Transform* water = nullptr;
    // Tests that build several cars in a loop reset this before they destroy the car it was built
    // on.
    std::unique_ptr<Sprey> spray;
    int done = 0;
};

TEST_F(SprayTest, OverAWindowAShotEveryThreeTenthsAndAFrameTakesOneOffPerDropUntilTheCountIsUsedUp) {
    MakeCar();
    MakeSpray();
    EXPECT_EQ(spray->windowsNum, 1);
    // The collider that Water keeps as a static is the bottle's own once a spray has been built.
    EXPECT_EQ(Water::collider().get(), spray->instument->object().GetComponent<host::Collider>());
    Take();
    BringTo(kWindow);
    ASSERT_LT(Vector3::Distance(Nozzle(), kWindow), 0.1f);
    ASSERT_EQ(spray->targetWindow.get(), &glass->transform());

    // Shots on the way up may already have used some of the count, so it is set back to 8 and the
    // number of drops is noted at the same moment. From here the two can be compared one to one.
    glass->GetComponent<Durt>()->space = 8;
    int drops = Drops();
    std::vector<int> shotFrames;
    // The finger is down and still for these 150 frames, 2.5 s at 60 a second. A rise in Shots()
    // across one step marks the frame of a shot.
    for (int frame = 0; frame < 150; ++frame) {
        int shots = Shots();
        Step();
        if (Shots() > shots) shotFrames.push_back(frame);
    }
    ASSERT_GE(shotFrames.size(), 5u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 19) << "0.3 s of 18 frames, plus one";

    // One off per drop until nothing is left, then shots without drops and a still bottle.
    EXPECT_EQ(Drops() - drops, 8);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(spray->windowsNum, 0);
    EXPECT_EQ(spray->animator->speed, 0);
    host::Bounds pane = glass->GetComponent<host::SpriteRenderer>()->bounds();
    // New drops come after the older children, so a sibling index of at least `drops` picks those
    // made since the count was set back. Earlier ones are not held to the glass.
    for (host::Transform* d : water->children())
        if (d->GetSiblingIndex() >= drops) {
            EXPECT_TRUE(pane.Contains(d->position())) << "on the glass";
        }
    Release();
}

TEST_F(SprayTest, ABodyDropNeedsAUnitOfBodyAllAroundIt) {
    struct Case {
        float height;
        bool drops;
    };
    // At height 1.5 the body ends at y 0.75, so the point one unit above a nozzle at y 0 is off
    // it. At height 6 the body reaches y 3 and the same point is well inside.
    for (Case c : {Case{6, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.height);
        MakeCar(c.height, false);
        MakeSpray();
        Take();
        BringTo({-2, 0, 0});
        int shots = Shots(), drops = Drops();
        StepSeconds(1.5f);
        // Both bodies are shot at; the short one only gets no drop. With 19 frames from shot to
        // shot, the 90 frames of 1.5 s hold at least four.
        EXPECT_GE(Shots() - shots, 4);
        EXPECT_EQ(Drops() > drops, c.drops);
        for (host::Transform* d : water->children())
            EXPECT_TRUE(bodyArea->OverlapPoint({d->position().x, d->position().y + 1}));
        Release();
        // The bottle finishes its way back first, then the station lets go of it, then the spray
        // is destroyed, and the car it was built on comes last. The step after that clears the old
        // car before the next round makes another.
        ASSERT_TRUE(StepUntil([&] { return !spray->active; }, Seconds{4}));
        station->selected = nullptr;
        spray.reset();
        host::Destroy(*car);
        Step();
    }
}

TEST_F(SprayTest, OverABubbleNoShotAndTheBubblesAroundItPopOnce) {
    MakeCar();
    MakeSpray();
    // These bubbles are placed by hand, and off the car, so once the middle one is gone nothing is
    // left under the nozzle that could explain a shot.
    std::vector<SceneObject*> bubbles;
    for (float dx : {0.0f, 1.2f, 3.0f}) {
        auto& b = SceneObject::Create("Bubble");
        b.tag = "Bubble";
        b.transform().SetPosition(kOffCar + Vector3{dx, 0, 0});
        b.AddComponent<host::CircleCollider>();
        bubbles.push_back(&b);
    }
    Take();
    BringTo(kOffCar);
    StepSeconds(2);
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(Drops(), 0);
    EXPECT_FALSE(bubbles[0]->activeSelf());
    EXPECT_FALSE(bubbles[1]->activeSelf());
    EXPECT_TRUE(bubbles[2]->activeSelf()) << "3 units away";
    // A bubble taken for popping loses its tag at once, before it disappears, so the tag shows
    // that this one was not even claimed.
    EXPECT_EQ(bubbles[2]->tag, "Bubble");
    // The test's bubbles were never added to the count, so it starts at 0 and each pop takes one
    // off. A second pop of either during the two seconds would bring it below -2.
    EXPECT_EQ(spray->bubblesCount, -2) << "each popped once";
    Release();
}

TEST_F(SprayTest, AReleaseKeepsTheBottleOutForASecondAndEachNewReleaseForAnother) {
    struct Case {
        bool tapped;     // flown in by a tap instead of taken by a hold
        float again;     // a second press and release this long after the first, or none
        float putAwayBy; // seconds after the first release
    };
    // The second runs from the latest release: with another release at 0.5 the bottle goes at 0.5
    // + 1 = 1.5, not at 1.
    for (Case c : {Case{false, 0, 1}, Case{false, 0.5f, 1.5f}, Case{true, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.tapped << " " << c.again);
        MakeCar();
        MakeSpray();
        done = 0;
        if (c.tapped) {
            PressWorld(kIcon);
            station->Pick(*spray);
            Release();
            ASSERT_TRUE(StepUntil([&] { return spray->active; }, Seconds{2}));
            Vector3 rest = spray->instument->position();
            PressWorld(rest);
            // The finger wanders up to 2.5 units right and 1 up from the bottle, far enough to
            // show that a tapped bottle stays where it flew to.
            for (int i = 0; i < 6; ++i)
                MoveToWorld(rest + Vector3{0.5f * float(i), 1, 0});
            EXPECT_EQ(spray->instument->position(), rest) << "not dragged";
        } else {
            Take();
            BringTo({-2, -1, 0});
        }
        Release();
        if (c.again > 0) {
            StepSeconds(c.again);
            Press(host::Vector2{10, 10});
            Release();
        }
        // Stops 0.1 s short of the deadline, and the next wait ends 0.1 s past it. For the second
        // press that is 1.5 - 0.5 - 0.1 = 0.9 s after the last release, then 1.1 s.
        StepSeconds(c.putAwayBy - c.again - 0.1f);
        EXPECT_EQ(done, 0);
        StepSeconds(0.2f);
        EXPECT_EQ(done, 1);
        // The callback comes as the bottle sets off, not when it arrives, so `active` has to be
        // waited for separately.
        EXPECT_TRUE(spray->isMoving) << "on its way to the icon";
        ASSERT_TRUE(StepUntil([&] { return !spray->active; }, Seconds{3}));
        station->selected = nullptr;
        spray.reset();
        host::Destroy(*car);
        Step();
    }
}

TEST_F(SprayTest, APressInTheSecondAfterTheReleaseNeverShootsAtAWindow) {
    MakeCar();
    // Glass big enough to hold a body drop, right where a tap brings the bottle.
    glass->transform().SetPosition({-1, 0, 0});
    glass->GetComponent<host::SpriteRenderer>()->sprite = host::MakeSprite("glass", {4, 4});
    glass->GetComponent<host::BoxCollider>()->size = {4, 4};
    MakeSpray();
    PressWorld(kIcon);
    station->Pick(*spray);
    Release();
    ASSERT_TRUE(StepUntil([&] { return spray->active; }, Seconds{2}));
    // A tapped bottle is not dragged over anything, so its target is set by hand.
    spray->targetWindow = &glass->transform(); // it last aimed at the window
    Vector3 rest = spray->instument->position();
    PressWorld(rest);
    Release();
    float count = Count();
    // Five frames are far less than a second, so the next press falls while the bottle still
    // listens.
    Step(5);
    PressWorld(rest);
    StepSeconds(0.5f);
    // Without a shot the two checks below would pass for the wrong reason.
    EXPECT_GT(Shots(), 0) << "it shoots";
    EXPECT_EQ(Drops(), 0) << "at no body it ever aimed at, so nowhere";
    EXPECT_EQ(Count(), count);
    Release();
}

TEST_F(SprayTest, APutAwaySprayFiresNothing) {
    MakeCar();
    MakeSpray();
    Take();
    BringTo({-2, -1, 0});
    Release();
    spray->Hide(); // the player picks another tool within the second
    // Counted after Hide(), so shots from the time the bottle was in hand do not matter.
    int shots = Shots(), drops = Drops();
    PressWorld({-2, -1, 0});
    StepSeconds(1.5f);
    EXPECT_EQ(Shots(), shots);
    EXPECT_EQ(Drops(), drops);
    Release();
    ASSERT_TRUE(StepUntil([&] { return !spray->active; }, Seconds{3}));
    // Being put away by Hide() does not call back, and neither does the second that was running
    // when it came.
    EXPECT_EQ(done, 0);
}

TEST_F(SprayTest, NoDropsWhileWaterHoldsThirty) {
    MakeCar();
    MakeSpray();
    // Plain objects will do, as it is the children of "Water" that are counted. With 26 there,
    // four more drops reach 30, and the later shots add none.
    for (int i = 0; i < 26; ++i)
        SceneObject::Create("Old drop", water);
    Take();
    BringTo({-2, -1, 0});
    StepSeconds(3);
    EXPECT_EQ(Drops(), 30);
    EXPECT_GE(Shots(), 8) << "the bottle still shoots";
    Release();
}

TEST_F(SprayTest, SpreySetShootsEveryFifthOfASecondWhileHeld) {
    struct Case {
        bool window;
        float count;  // of the window
        int drops;    // after 1.1 s held
        bool putAway; // by the window's count running out
    };
    for (Case c : {Case{true, 3, 3, true}, Case{true, 0, 0, false}, Case{false, 3, 4, false}}) {
        SCOPED_TRACE(testing::Message() << c.window << " " << c.count);
        MakeCar();
        MakeSpray();
        done = 0;
        PressWorld(kIcon); // a tap flies it in: nothing drags it, so only the routine shoots
        station->Pick(*spray);
        Release();
        ASSERT_TRUE(StepUntil([&] { return spray->active; }, Seconds{2}));
        glass->GetComponent<Durt>()->space = c.count;
        spray->sprey = true;
        // `targetWindow` holds the target in both cases: the glass, or the body's collider when
        // the shots go to the body.
        spray->targetWindow = c.window ? &glass->transform() : &bodyArea->transform();
        // Pressed away from the car and the bottle, since the routine needs only a finger that is
        // down.
        PressWorld(kOffCar);
        host::RoutineHandle shooting = spray->SpreySet(c.window);
        // With nothing left on the window the routine is already over when the call returns.
        EXPECT_EQ(shooting.Running(), c.count > 0);
        StepSeconds(1.1f);
        EXPECT_EQ(Drops(), c.drops);
        EXPECT_EQ(done, c.putAway ? 1 : 0);
        if (c.window) {
            EXPECT_EQ(Count(), c.count - float(c.drops));
        }
        EXPECT_EQ(spray->windowsNum, c.putAway ? 0 : 1);
        Release();
        // Longer than the fifth of a second between shots, so the routine comes round once more
        // and finds the finger up.
        StepSeconds(0.25f);
        EXPECT_FALSE(shooting.Running()) << "ends with the press";
        ASSERT_TRUE(StepUntil([&] { return !spray->active; }, Seconds{4}));
        station->selected = nullptr;
        spray.reset();
        host::Destroy(*car);
        Step();
    }
}

// The shipped taxi: its dirt layer's own box lies over the body, drawn above it; the tools
// look through it to the body collider tagged "Car".
class ShippedTaxiSprayTest : public vroomtest::HostTest {};

TEST_F(ShippedTaxiSprayTest, TheNozzleFindsTheBodyUnderItsDirt) {
    content::Install(host());
    host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
    host().scenes().Load(5);
    Step();
    // Looked up afresh on each call, since the scene may not have its controller or car yet in the
    // first frames after loading.
    auto car = [] {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return car() && car()->object().activeInHierarchy(); }));
    DurtController* layer = car()->durtController();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(StepUntil([&] { return layer->built() && layer->durtSpriteRenderer; }, Seconds{2}));

    Vector3 middle = car()->spriteRenderer()->bounds().center;
    // Confirms the premise first: a plain topmost hit at the car's middle gives the dirt sprite.
    // Otherwise finding the body below would prove nothing about looking through the dirt.
    host::Collider* drawnOnTop = host::PointerHit::Topmost({middle.x, middle.y});
    ASSERT_NE(drawnOnTop, nullptr);
    EXPECT_EQ(&drawnOnTop->object(), &layer->durtSpriteRenderer->object()) << "the dirt sprite's box";
    host::Collider* hit = ToolHitAt(middle, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().tag, "Car");
    EXPECT_EQ(hit->object().name, "Collider");
}

} // namespace
