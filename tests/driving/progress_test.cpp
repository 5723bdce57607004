/*
 * Moves a marker along x by hand and checks when road events fire, how far the bar fills and where
 * it slides. RoadProgress measures the distance on the transform the road follows, hands the bar
 * its filled fraction and runs the handler registered for an event's type. A test therefore
 * registers handlers first, then sets events, then calls StartProgress, and only then moves. The
 * mission test at the end swaps the marker for a real car driving on the endless road.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driving/progress/Mission.h"
#include "driving/progress/ProgressBar.h"
#include "driving/progress/ProgressbarInterface.h"
#include "driving/progress/RoadProgress.h"
#include "driving/road/IndefeniteController.h"
#include "platform/render/Screen.h"
#include "progression/MapPresenter.h"
#include "tests/driving/RoadItemsScene.h"

using host::SceneObject;
using host::Vector3;

namespace {

// A progress over a followed marker that the test moves along x, one unit per physics step.
class ProgressTest : public vroomtest::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        SceneObject& roadObject = SceneObject::Create("Road");
        road = &roadObject.AddComponent<IndefeniteController>();
        // With the component off the road does not update; it is here to say which transform is
        // followed.
        road->SetEnabled(false);
        marker = &SceneObject::Create("Marker").transform();
        road->_car = marker;
        SceneObject& p = SceneObject::Create("Progress");
        progress = &p.AddComponent<RoadProgress>();
        progress->indefeniteController = road;
        // One step lets the new components start before a test uses them.
        Step(1);
    }

    // Registers a recording handler for `type`.
    void Record(ProgressEventType type, std::string tag) {
        // The position is read as the event fires, through the fixture's marker, so after a car
        // swap it is the new car's. It is a world x, not a distance: a test that starts at 10 has
        // to subtract 10.
        progress->AddEventCase(
            [this, tag](SpawnItem*) {
                fired.push_back({tag, marker->position().x});
            },
            type);
    }
    // Moves the marker to x, in unit steps with a physics step after each.
    void DriveTo(float x) {
        // Calling the physics step directly lets no scene time pass. A marker already at or past x
        // stays where it is and no step runs.
        while (marker->position().x < x) {
            marker->SetPosition(marker->position() + Vector3{1, 0, 0});
            progress->OnPhysicsStep();
        }
    }

    struct Fired {
        std::string tag;
        float x;
    };
    IndefeniteController* road = nullptr;
    host::Transform* marker = nullptr;
    RoadProgress* progress = nullptr;
    std::vector<Fired> fired;
};

TEST_F(ProgressTest, EventsFireOnceEachAtTheirFractions) {
    struct Case {
        int events;
        std::vector<float> at; // distance driven when each fires (one-unit steps)
    };
    // The expected distances fit k/n - 0.05 of the length, rounded up to a whole step: for three
    // events 28.3, 61.7 and 95 become 29, 62 and 95, and a single event comes at 95.
    for (const Case& c : {Case{3, {29, 62, 95}}, Case{1, {95}}}) {
        fired.clear();
        // Each round registers its own gift handler, so the table is emptied first.
        progress->progressEventsCases.clear();
        marker->SetPosition({10, 0, 0});
        Record(ProgressEventType::Gift, "gift");
        std::vector<ProgressGameEventIteam> items(
            std::size_t(c.events), ProgressGameEventIteam{nullptr, nullptr, ProgressEventType::Gift});
        progress->SetRoadEvent(items);
        progress->StartProgress(100);
        // Goes 50 units past the end, so an event firing twice or too late would show in the
        // count.
        DriveTo(10 + 150);
        ASSERT_EQ(fired.size(), c.at.size()) << c.events;
        for (std::size_t i = 0; i < c.at.size(); ++i)
            EXPECT_NEAR(fired[i].x - 10, c.at[i], 1.01f) << c.events;
        EXPECT_FALSE(progress->_active);
    }
}

TEST_F(ProgressTest, ACarSwapKeepsTheDistanceAndADoubleStartCountsItOnce) {
    progress->StartProgress(100);
    progress->StartProgress(100);
    DriveTo(20);
    host::Transform* next = &SceneObject::Create("NextCar").transform();
    next->SetPosition({300, 0, 0});
    // The swap is announced before the new car is set, and the jump from 20 to 300 must not count
    // as driven. The first car's 20 units and the next one's 10 make 30; counting the jump would
    // give 310, and counting twice 60.
    road->StartCarChange();
    road->SetCar(next);
    // DriveTo moves whatever marker points to, so without this the old car would be driven.
    marker = next;
    DriveTo(310);
    EXPECT_FLOAT_EQ(progress->value(), 30);
}

TEST_F(ProgressTest, TheBarNeverShrinksAndAStartEmptiesIt) {
    SceneObject& barObject = SceneObject::Create("Bar");
    auto& bar = barObject.AddComponent<ProgressBar>();
    auto& panel = SceneObject::Create("Panel", &barObject.transform()).AddComponent<host::RectTransform>();
    panel.sizeDelta = {400, 20};
    auto& fill = SceneObject::Create("Fill", &panel.transform()).AddComponent<host::RectTransform>();
    fill.sizeDelta = {0, 20};
    bar._panel = panel;
    bar._fillBar = fill;
    progress->progressBar = bar;
    progress->StartProgress(100);
    DriveTo(50);
    // 50 of 100 units is 0.5, and half of the panel's 400 is a fill 200 wide.
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    EXPECT_FLOAT_EQ(fill.rect().width, 200);
    // At x = 20 the fraction would be 0.2, but the bar keeps the highest value it has reached.
    marker->SetPosition({20, 0, 0}); // backwards
    progress->OnPhysicsStep();
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    // A new start does lower the bar, and at once, before another physics step.
    progress->StartProgress(100);
    EXPECT_FLOAT_EQ(bar.value(), 0);
}

TEST_F(ProgressTest, AnItemWithoutACaseIsAnError) {
    Record(ProgressEventType::None, "none");
    Record(ProgressEventType::Gift, "gift");
    // None is refused although a handler was registered for it; Mission is refused because it has
    // no handler.
    for (ProgressEventType type : {ProgressEventType::None, ProgressEventType::Mission}) {
        try {
            progress->SetEvent({nullptr, nullptr, type});
            ADD_FAILURE() << int(type);
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Event is missing");
        }
    }
    EXPECT_NO_THROW(progress->SetEvent({nullptr, nullptr, ProgressEventType::Gift}));
}

// A progress started again before its events fired must not carry them into the new one.
TEST_F(ProgressTest, ANewProgressRunsNoEventOfTheOldOne) {
    Record(ProgressEventType::Gift, "gift");
    Record(ProgressEventType::Mission, "mission");
    progress->SetEvent({nullptr, nullptr, ProgressEventType::Gift});
    progress->StartProgress(100);
    // The gift would be due at 95, so at 50 it is still waiting when the next progress starts.
    DriveTo(50);
    // Set while the old progress still runs, yet it must outlive the next start: StartProgress
    // drops what belonged to the old progress and keeps what was set since.
    progress->SetEvent({nullptr, nullptr, ProgressEventType::Mission});
    progress->StartProgress(100);
    DriveTo(400);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].tag, "mission");
    // An event that fired at the very end is gone as well.
    fired.clear();
    progress->SetEvent({nullptr, nullptr, ProgressEventType::Gift});
    progress->StartProgress(10);
    // One step of 20 leaps over the whole length of 10, so the event and the end fall into the
    // same step. The event must still fire and be taken off the list.
    marker->SetPosition(marker->position() + Vector3{20, 0, 0});
    progress->OnPhysicsStep();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_TRUE(progress->progressEvents.empty());
}

TEST_F(ProgressTest, TheBarSlidesInWithinASecondAndHidesAtOnce) {
    host::Screen::SetSize(1920, 1080);
    SceneObject& root = SceneObject::Create("BarRoot");
    SceneObject& barObject = SceneObject::Create("Bar", &root.transform());
    auto& bar = barObject.AddComponent<host::RectTransform>();
    bar.sizeDelta = {600, 40};
    SceneObject& icon = SceneObject::Create("CarIcon", &root.transform());
    auto& iconRect = icon.AddComponent<host::RectTransform>();
    auto& slider = root.AddComponent<ProgressbarInterface>();
    slider.progressbar = bar;
    slider.progressbarRoot = root.transform();
    slider.carIcon = iconRect;
    // The component works out its two positions as it starts, so they can be read only after this
    // step. The upper one, 1120, lies above the 1080 screen, the lower one, 1036, inside it.
    Step(1);
    EXPECT_FLOAT_EQ(slider.topPosition.y, 1080 + 40);
    EXPECT_FLOAT_EQ(slider.bottomPosition.y, 1080 - 44);
    EXPECT_EQ(root.transform().position(), slider.topPosition); // hidden at once
    slider.ShowProgressbar(true);
    EXPECT_TRUE(icon.activeSelf());
    StepSeconds(0.5f);
    EXPECT_LT(root.transform().position().y, slider.topPosition.y);
    // Together with the 0.5 s before, this makes 1.1 s, just over the second the slide may take.
    StepSeconds(0.6f);
    EXPECT_NEAR(root.transform().position().y, slider.bottomPosition.y, 1.0f);
    EXPECT_FALSE(slider.showingCoroutine.Running());
    // No step runs before the checks, so the hiding must be done when the call returns.
    slider.HideProgressbar(false);
    EXPECT_EQ(root.transform().position(), slider.topPosition);
    EXPECT_FALSE(icon.activeSelf());
    // The screen size is shared by all tests, so it is put back.
    host::Screen::Reset();
}

// The mission step of a call mission, on the endless road with the real car.
class MissionTest : public vroomtest::RoadItemsTest {};

TEST_F(MissionTest, TheMissionStepFiresOnceAt95PercentOfTheDrive) {
    BuildItemsScene();
    SceneObject& o = SceneObject::Create("Mission");
    auto& roadProgress = o.AddComponent<RoadProgress>();
    roadProgress.indefeniteController = road;
    auto& mission = o.AddComponent<Mission>();
    mission.roadProgress = roadProgress;
    mission.gameEventIteam.type = ProgressEventType::Mission;
    Step(1);
    // The distance is the road's followed transform's: the camera, which leads the car.
    auto followedX = [this] { return road->Car()->position().x; };
    std::vector<float> at;
    float start = followedX();
    mission.AddMission([&](SpawnItem*) { at.push_back(followedX() - start); }, nullptr, nullptr);
    float length = MapPresenter::GetParaboledValue(100);
    // At 10 units a second the length takes length / 10 seconds, and twice that is run. The car
    // thus drives past the full length, and a second firing would be caught.
    StepSeconds(2 * length / 10);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 0.95f * length, 1.0f);
    EXPECT_GT(followedX() - start, length);
}

} // namespace
