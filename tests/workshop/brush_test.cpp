// The window brush on a small car with dirty-glass copies over its windows: stamps, counts,
// fades, the put-away clearing, wiping sounds and bubbles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteMask.h"
#include "tests/support/HostFixture.h"
#include "tests/workshop/WashStationStandIn.h"
#include "workshop/Durt.h"
#include "workshop/wash/Brush.h"

namespace {

using host::SceneObject;
using host::Vector3;

constexpr Vector3 kIcon{8, -5, 0};
constexpr host::Vector2 kWindowSize{1.6f, 1.2f}; // 1.92 square units: a count of 9.6

// Scene and helpers for the brush tests. The order of calls matters: MakeCar comes first, because
// MakeBrush hands the car's transform to the brush, and TakeTo needs both the icon and the brush
// that MakeBrush creates.
class BrushTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(5, "Taxi");
        AddMainCamera(10);
        station = &SceneObject::Create("Station").AddComponent<vroomtest::WashStationStandIn>();
        auto& soundObject = SceneObject::Create("Sounds");
        sounds = &soundObject.AddComponent<GameSoundController>();
        source = &soundObject.AddComponent<host::AudioSource>();
        sounds->audioSource = *source;
        for (const char* name : {"brushLeft", "brushRight"})
            sounds->gameSoundItems.push_back({name, host::MakeClip(name, 30)});
    }
    void TearDown() override {
        // The brush was given the station, the car and the sounds, so it goes while they still
        // exist.
        brush.reset();
        HostTest::TearDown();
    }

    // A car 8 x 4 with its body collider and mask (off, as the station leaves it), and
    // `windowsAt` dirty windows above the body under "windows".
    void MakeCar(const std::vector<Vector3>& windowsAt) {
        car = &SceneObject::Create("Car");
        auto& body = SceneObject::Create("Body", &car->transform());
        body.AddComponent<host::SpriteRenderer>().sprite = host::MakeSprite("body", {8, 4});
        auto& area = SceneObject::Create("Collider", &body.transform());
        area.tag = "Car";
        area.AddComponent<host::BoxCollider>().size = {8, 4};
        mask = &SceneObject::Create("Mask", &body.transform()).AddComponent<host::SpriteMask>();
        mask->SetEnabled(false);
        // With no windows there is no "windows" object at all, not an empty one, so Holder() is
        // null from the start.
        if (windowsAt.empty()) return;
        auto& holder = SceneObject::Create("windows", &car->transform());
        for (std::size_t i = 0; i < windowsAt.size(); ++i) {
            auto& w = SceneObject::Create("Window" + std::to_string(i), &holder.transform());
            w.transform().SetPosition(windowsAt[i]);
            w.tag = "windowsDurt";
            auto& sprite = w.AddComponent<host::SpriteRenderer>();
            sprite.sprite = host::MakeSprite("glass", kWindowSize);
            sprite.sortingOrder = 5;
            w.AddComponent<host::BoxCollider>().size = kWindowSize;
            // No test sets the starting count of a fresh window; it is expected to come out as
            // five times the window's area.
            w.AddComponent<Durt>().autoGenerate = true;
            windowObjects.emplace_back(w);
        }
    }

    // The brush with its wiping point, and the clean-mask stamp of `stamp` x `stamp` units.
    void MakeBrush(float stamp) {
        auto& tool = SceneObject::Create("Brush");
        SceneObject::Create("Point", &tool.transform());
        tool.SetActive(false);
        auto& stampTemplate = SceneObject::Create("CleanMask");
        stampTemplate.AddComponent<host::SpriteMask>().sprite = host::MakeSprite("clean", {stamp, stamp});
        stampTemplate.SetActive(false);
        icon = &SceneObject::Create("Icon");
        icon->transform().SetPosition(kIcon);
        // The callback only counts, so a test can check how often the brush reported that it was
        // done.
        brush = std::make_unique<Brush>(
            tool.transform(), *station, [this] { ++done; }, car->transform(), stampTemplate.transform(),
            nullptr, icon->transform(), nullptr, sounds, nullptr, nullptr);
    }

    // Holds the icon until the brush is in hand, then brings it to `at`.
    void TakeTo(Vector3 at) {
        PressWorld(kIcon);
        station->Pick(*brush);
        Step(8);
        ASSERT_TRUE(brush->drug);
        MoveToWorld({at.x, -4, 0}); // under the car, clear of the windows
        Step(10);
        MoveToWorld(at);
        Step(10);
    }
    // Small strokes to and fro about `at`: one wipe step each.
    void Wipe(Vector3 at, int strokes) {
        for (int i = 0; i < strokes; ++i)
            MoveToWorld(at + Vector3{i % 2 ? 0.15f : -0.15f, 0, 0});
    }

    // DurtOf and Stamps reach through the reference, so they may be called only while Gone(window)
    // is false.
    Durt& DurtOf(int window) const { return *windowObjects[std::size_t(window)]->GetComponent<Durt>(); }
    int Stamps(int window) const { return windowObjects[std::size_t(window)]->transform().childCount(); }
    host::Transform* Holder() const { return car->transform().FindChild("windows"); }
    bool Gone(int window) const { return !windowObjects[std::size_t(window)]; }
    // Counts the one-shots the source still lists as playing, including any from before the part
    // under test. Callers therefore take a starting count and compare differences.
    int Played(const std::string& clip) const {
        int n = 0;
        for (auto& c : source->playingOneShots())
            n += c->name == clip;
        return n;
    }

    vroomtest::WashStationStandIn* station = nullptr;
    GameSoundController* sounds = nullptr;
    host::AudioSource* source = nullptr;
    SceneObject* car = nullptr;
    SceneObject* icon = nullptr;
    host::SpriteMask* mask = nullptr;
    std::vector<host::Ref<SceneObject>> windowObjects; // they go as they fade
    std::unique_ptr<Brush> brush;
    int done = 0;
};

// Covers the count of a window that is wiped in one place, and what a second use of the brush does
// with the counts that are already there.
TEST_F(BrushTest, EveryStampCountsItsFullAreaEvenOverEarlierStamps) {
    MakeCar({{-2, 1, 0}, {2, 1, 0}});
    MakeBrush(0.4f);
    EXPECT_EQ(Brush::windowsCount(), 2);
    TakeTo({-2, 1, 0});
    EXPECT_NEAR(DurtOf(0).space, 9.6f, 1e-4f) << "five times the window's area";
    EXPECT_EQ(windowObjects[0]->GetComponent<host::SpriteRenderer>()->maskInteraction,
              host::SpriteMaskInteraction::VisibleOutsideMask);
    // Bringing the brush to the window may already have left stamps, so only the growth is held
    // against the number of strokes.
    int before = Stamps(0);
    // Each stamp takes 0.4 x 0.4 = 0.16 off the count. Twelve take 1.92, as much as the whole
    // window's area, although strokes of 0.15 to each side wipe only a small part of it.
    Wipe({-2, 1, 0}, 12);
    ASSERT_GE(Stamps(0) - before, 12);

    // The stamps lie almost on one another, yet the measure as it stands takes each one's
    // whole area off the count.
    EXPECT_NEAR(DurtOf(0).space, 9.6f - 0.16f * float(Stamps(0)), 1e-3f);
    EXPECT_EQ(DurtOf(1).space, 9.6f) << "untouched";
    EXPECT_EQ(brush->Tachedwindows.size(), 1u);

    // A later use keeps the counts the window already has.
    Release();
    // A value that no fresh count would give: if the second pick measured the window again, this
    // would turn back into 9.6.
    DurtOf(1).space = 3;
    ASSERT_TRUE(StepUntil([&] { return !brush->active; }, Seconds{3}));
    PressWorld(kIcon);
    station->Pick(*brush);
    EXPECT_EQ(DurtOf(1).space, 3);
    // Window 0 was touched in the first use and faded when the brush was put away, so one of the
    // two is left.
    EXPECT_EQ(brush->windowsNum, 1);
    Release();
}

// Follows both windows through cleaning by wiping alone, without letting go of the brush, so none
// of the fades here come from putting it away.
TEST_F(BrushTest, AWindowCleanedWhileHeldFadesWithinASecondAndTheLastTakesItsHolder) {
    MakeCar({{-2, 1, 0}, {2, 1, 0}});
    MakeBrush(1);
    TakeTo({-2, 1, 0});
    // Four stamps would leave 5.6, so the fifth is the one that surely brings the count below 5.
    Wipe({-2, 1, 0}, 5); // 9.6 less five stamps of 1: below 5
    ASSERT_LT(DurtOf(0).space, 5);
    Step();
    EXPECT_EQ(windowObjects[0]->GetComponent<host::Collider>(), nullptr) << "no longer hit";
    StepSeconds(0.5f);
    // The fade is even over one second, so half a second leaves half the alpha; the tolerance
    // allows for a few frames.
    EXPECT_NEAR(windowObjects[0]->GetComponent<host::SpriteRenderer>()->color.a, 0.5f, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return Gone(0); }, Seconds{0.6f}));
    EXPECT_EQ(brush->windowsNum, 1);
    EXPECT_NE(Holder(), nullptr);
    // One dirty window is left, so the mask stays off. It comes on only after the last one has
    // gone.
    EXPECT_FALSE(mask->enabled());
    EXPECT_TRUE(brush->drug) << "still held";

    MoveToWorld({2, 1, 0});
    Step(10);
    Wipe({2, 1, 0}, 5);
    ASSERT_TRUE(StepUntil([&] { return Gone(1); }, Seconds{1.1f}));
    EXPECT_EQ(brush->windowsNum, 0);
    EXPECT_EQ(Holder(), nullptr);
    EXPECT_TRUE(mask->enabled());
    Release();
}

// With stamps of 0.16 and two strokes a window, the counts stay far above 5. The fades below
// therefore come from putting the brush away and not from a window being clean.
TEST_F(BrushTest, PuttingTheBrushAwayFadesTheTouchedWindowsOnly) {
    MakeCar({{-2.5f, 1, 0}, {0, 1, 0}, {2.5f, 1, 0}});
    MakeBrush(0.4f);
    TakeTo({-2.5f, 1, 0});
    Wipe({-2.5f, 1, 0}, 2);
    // The way from the first window to the second ends 1.7 short of the third, which is never
    // touched and has to survive.
    MoveToWorld({0, 1, 0});
    Step(10);
    Wipe({0, 1, 0}, 2);
    ASSERT_EQ(brush->Tachedwindows.size(), 2u);
    Release();
    // The brush reports that it is done on release, while the touched windows are still fading.
    EXPECT_EQ(done, 1);

    StepSeconds(0.5f);
    EXPECT_FALSE(mask->enabled()) << "not before the fades end";
    ASSERT_TRUE(StepUntil([&] { return Gone(0) && Gone(1); }, Seconds{0.6f}));
    Step();
    EXPECT_EQ(brush->windowsNum, 1);
    ASSERT_NE(Holder(), nullptr);
    EXPECT_EQ(Holder()->childCount(), 1);
    EXPECT_FALSE(Gone(2));
    EXPECT_TRUE(brush->Tachedwindows.empty());
    EXPECT_TRUE(mask->enabled());
    // While the brush was in use the dirty windows were drawn only outside the mask. The one that
    // stays has to be set back, as the car's mask is now on.
    EXPECT_EQ(windowObjects[2]->GetComponent<host::SpriteRenderer>()->maskInteraction,
              host::SpriteMaskInteraction::None);
}

// Two fades can run for the same window here. If both counted it off, windowsNum would fall from 2
// to 0 and the holder would go, taking the window that is still dirty with it.
TEST_F(BrushTest, AWindowCleanedJustBeforeThePutAwayIsCountedOffOnce) {
    MakeCar({{-2, 1, 0}, {2, 1, 0}});
    MakeBrush(1);
    TakeTo({-2, 1, 0});
    Wipe({-2, 1, 0}, 5);
    ASSERT_LT(DurtOf(0).space, 5); // its fade has begun
    Release();                     // and the put-away fades the touched window too

    // Longer than either one-second fade, so a second count-off would have happened by now.
    StepSeconds(1.5f);
    EXPECT_TRUE(Gone(0));
    EXPECT_EQ(brush->windowsNum, 1);
    ASSERT_NE(Holder(), nullptr) << "the dirty window keeps its holder";
    EXPECT_FALSE(Gone(1));
}

TEST_F(BrushTest, AStrokeTurningMoreThanTwentyDegreesPlaysTheWipingSoundsInTurn) {
    MakeCar({});
    MakeBrush(0.4f);
    TakeTo({-3, 0, 0});
    Vector3 finger{-3, 0, 0};
    // Moves the finger half a unit from where it last was. `degrees` is the heading in the world,
    // measured from the x axis, not the turn from the stroke before.
    auto stroke = [&](float degrees) {
        float r = degrees * 3.14159265f / 180;
        finger = finger + Vector3{0.5f * std::cos(r), 0.5f * std::sin(r), 0};
        MoveToWorld(finger);
    };
    // The brush arrived from below, so the first of these strokes is itself a sharp turn and may
    // play a sound. The second settles the heading before the counts are taken.
    stroke(0);
    stroke(0); // the stroke runs straight along x now
    struct Case {
        // From the stroke before. An exact 20 cannot be fed through screen points: it reads
        // 20.00003 on the way back to the world.
        float turn;
        int left, right;
    };
    // Sounds played on the way here may have changed whose turn it is, so the order is set by
    // hand.
    brush->directionSoundSort = false; // "brushLeft" next
    const int left = Played("brushLeft"), right = Played("brushRight");
    float heading = 0;
    // The expected counts are running totals. The headings go 0, 19.99, 19.99, -0.02, 68.98 and
    // -21.02 degrees: the first three strokes stay silent, then each of the last three turns by
    // more than 20, to either side, and plays the next sound.
    for (Case c : {Case{0, 0, 0}, Case{19.99f, 0, 0}, Case{0, 0, 0}, Case{-20.01f, 1, 0}, Case{69, 1, 1},
                   Case{-90, 2, 1}}) {
        heading += c.turn;
        stroke(heading);
        EXPECT_EQ(Played("brushLeft") - left, c.left) << c.turn;
        EXPECT_EQ(Played("brushRight") - right, c.right) << c.turn;
    }
    Release();
}

TEST_F(BrushTest, TheBrushPopsABubbleOnceAndWipesNothingOnACarWithoutWindows) {
    MakeCar({});
    MakeBrush(0.4f);
    EXPECT_EQ(Brush::windowsCount(), 0);
    auto& bubble = SceneObject::Create("Bubble");
    bubble.tag = "Bubble";
    bubble.transform().SetPosition({0, 0, 0});
    bubble.AddComponent<host::SpriteRenderer>().sprite = host::MakeSprite("bubble", {1, 1});
    bubble.GetComponent<host::SpriteRenderer>()->sortingOrder = 10;
    bubble.AddComponent<host::CircleCollider>();

    TakeTo({0, 0, 0});
    Wipe({0, 0, 0}, 20);
    ASSERT_TRUE(StepUntil([&] { return !bubble.activeSelf(); }, Seconds{1}));
    Wipe({0, 0, 0}, 10);
    // The pop switches the bubble off, so the ten further strokes over the same spot leave the
    // count where it was.
    EXPECT_EQ(brush->bubblesCount, -1) << "one pop";
    EXPECT_TRUE(brush->Tachedwindows.empty());
    Release();
}

} // namespace
