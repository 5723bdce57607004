#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "airport/SceneControllerAirplane.h"
#include "airport/SceneControllerParty.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "shell/SceneButton.h"
#include "tests/airport/AirportScene.h"

namespace airporttest {
namespace {

using host::Transform;
using host::Vector3;

float Dist2D(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::vector<std::string> Names(const std::vector<host::Sprite>& sprites) {
    std::vector<std::string> out;
    for (auto& s : sprites)
        out.push_back(s->name);
    return out;
}

// The shuffle the cabin makes, replayed on a copy of the generator taken just before it.
std::vector<std::string> Shuffled(std::vector<std::string> names, host::Rng replay) {
    const int n = int(names.size());
    for (int i = 0; i < n; ++i)
        std::swap(names[std::size_t(i)], names[std::size_t(replay.Next(0, n))]);
    return names;
}

class CabinTest : public AirportTest {
protected:
    // The state the boarding cuts leave, without walking the passenger there.
    void OpenCabin() {
        ASSERT_TRUE(StepUntil([&] { return Landed(); }));
        cabin = conductor->sceneControllerAirplane.get();
        party = cabin->sceneControllerParty.get();
        follow->Jump(conductor->scenesPositions[6]->position());
        follow->cameraAspect->zoomFactor = 0.8f;
        cabin->SetEnabled(true);
        Step();
    }

    Transform& Animal(int k) { return *cabin->animals[std::size_t(k)]; }
    Transform& Cloud(int k) { return *Animal(k).FindChild("Cloud"); }
    host::Sprite CloudPicture(int k) {
        return Cloud(k).GetChild(0)->object().GetComponent<host::SpriteRenderer>()->sprite;
    }
    // Passenger k's drop place in the running course.
    Transform& PlaceOf(int k) { return *Animal(k).FindChild("Place")->GetChild(cabin->level - 1); }
    Transform* TrayItem(const std::string& name) {
        for (auto& d : cabin->drugObjects)
            if (d->transform && d->transform->object().name == name) return d->transform.get();
        return nullptr;
    }
    bool OnTray(const Transform* item) {
        return std::any_of(cabin->drugObjects.begin(), cabin->drugObjects.end(),
                           [&](auto& d) { return d->transform.get() == item; });
    }

    // Drags the item passenger k wishes for onto that passenger and waits until it is given.
    host::Ref<Transform> Serve(int k) {
        host::Ref<Transform> item = TrayItem(PlaceOf(k).object().name);
        EXPECT_TRUE(item);
        if (!item) return item;
        DragWorld(item->position(), PlaceOf(k).position(), 12, 4);
        EXPECT_TRUE(StepUntil([&] { return !OnTray(item.get()); }, Frames{300}));
        return item;
    }
    // Lets a course's clouds and items pop in, then serves the three passengers.
    std::vector<host::Ref<Transform>> ServeCourse() {
        StepSeconds(1.5f);
        std::vector<host::Ref<Transform>> given;
        for (int k = 0; k < 3; ++k)
            given.push_back(Serve(k));
        return given;
    }

    std::vector<std::string> CabinEvents() const {
        std::vector<std::string> out;
        for (auto& e : analytics->events)
            if (e.name.rfind("aiport_liquid", 0) == 0 || e.name.rfind("aiport_food", 0) == 0 ||
                e.name.rfind("aiport_sleep", 0) == 0 || e.name == "game_Airport_GameEnd")
                out.push_back(e.name);
        return out;
    }

    Airplane::SceneControllerAirplane* cabin = nullptr;
    Airplane::SceneControllerParty* party = nullptr;
};

const std::vector<std::string> kCourseEvents = {"aiport_liquid_started",     "aiport_liquid_completed",
                                                "aiport_food_started",       "aiport_food_completed",
                                                "aiport_sleep_mask_started", "aiport_sleep_mask_completed"};

TEST_F(CabinTest, ThreeCoursesShuffleDrinksAndFoodKeepMasksAndStartThePartyInRealTime) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    cabin = conductor->sceneControllerAirplane.get();
    const std::vector<std::string> drinks = Names(cabin->drinks), eat = Names(cabin->eat),
                                   masks = Names(cabin->sleep);
    host::Random::Seed(7);
    const host::Rng beforeDrinks = host::Random::Shared();
    OpenCabin();

    // Drinks: the authored list shuffled in place; passenger k and slot k share item k.
    EXPECT_EQ(Names(cabin->drinks), Shuffled(drinks, beforeDrinks));
    EXPECT_NE(Names(cabin->drinks), drinks) << "this seed moves the drinks";
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(PlaceOf(k).object().name, cabin->drinks[std::size_t(k)]->name);
        EXPECT_EQ(CloudPicture(k), cabin->drinks[std::size_t(k)]);
        EXPECT_EQ(cabin->pl->GetChild(k)->position(),
                  TrayItem(cabin->drinks[std::size_t(k)]->name)->position());
    }
    StepSeconds(1.5f);
    std::vector<host::Ref<Transform>> given = {Serve(0), Serve(1)};
    const host::Rng beforeFood = host::Random::Shared();
    given.push_back(Serve(2));
    EXPECT_EQ(cabin->level, 2);
    Step();
    for (auto& d : given)
        EXPECT_FALSE(d) << "a given drink is destroyed";

    // Food: shuffled again from where the generator stood.
    EXPECT_EQ(Names(cabin->eat), Shuffled(eat, beforeFood));
    EXPECT_NE(Names(cabin->eat), eat) << "this seed moves the food";
    given = ServeCourse();
    EXPECT_EQ(cabin->level, 3);
    Step();
    for (auto& d : given)
        EXPECT_FALSE(d) << "given food is destroyed";

    // Masks: never shuffled; the clouds show the sleepy pictures, the places carry the masks.
    EXPECT_TRUE(cabin->isSleep);
    EXPECT_EQ(Names(cabin->sleep), masks);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(PlaceOf(k).object().name, masks[std::size_t(k)]);
        EXPECT_EQ(CloudPicture(k), cabin->sleepZ[std::size_t(k)]);
    }
    given = ServeCourse();
    Step();
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(given[std::size_t(k)]) << "a given mask stays";
        EXPECT_LE(Dist2D(given[std::size_t(k)]->position(), PlaceOf(k).position()), 0.06f);
    }
    EXPECT_EQ(CabinEvents(), kCourseEvents);

    // The party waits 2 s of real time, with the game clock stopped too.
    host::Time::SetTimeScale(0);
    StepSeconds(1.9f);
    EXPECT_TRUE(follow->enabled());
    StepSeconds(0.2f);
    EXPECT_FALSE(follow->enabled());
    EXPECT_FLOAT_EQ(follow->cameraAspect->zoomFactor, 0.5f);
}

TEST_F(CabinTest, OnlyThePassengerWhoWantsAnItemTakesIt) {
    OpenCabin();
    StepSeconds(1.5f);
    struct Case {
        const char* what;
        int item;   // the wish of this passenger
        int dropOn; // drop on this passenger's place, or -1: an empty spot of the cabin
        bool taken;
    };
    const Case cases[] = {
        {"another passenger", 0, 2, false},
        {"nobody", 2, -1, false},
        {"the right passenger", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform* item = TrayItem(PlaceOf(c.item).object().name);
        ASSERT_NE(item, nullptr);
        const Vector3 home = cabin->pl->GetChild(c.item)->position();
        const Vector3 to =
            c.dropOn >= 0 ? PlaceOf(c.dropOn).position() : Animal(0).position() + Vector3{-2.5f, 3.5f, 0};
        DragWorld(item->position(), to, 12, 4);
        StepSeconds(2);
        EXPECT_EQ(OnTray(item), !c.taken);
        EXPECT_EQ(cabin->number, c.taken ? 1 : 0);
        if (!c.taken) {
            EXPECT_LE(Dist2D(item->position(), home), 0.06f);
        }
    }

    // Focus regained in the middle of a drag: the item is let go and glides home.
    Transform* item = TrayItem(PlaceOf(2).object().name);
    const Vector3 home = item->position();
    PressWorld(home);
    SlideWorld(home, home + Vector3{-5, 3, 0}, 6);
    host().NotifyFocus(true);
    StepSeconds(1.5f);
    EXPECT_TRUE(OnTray(item));
    EXPECT_LE(Dist2D(item->position(), home), 0.06f);
    Release();
}

TEST_F(CabinTest, PartyGoesToTheMenuWhenThePlaneArrivesWhileTheSecondWaveKeepsItsOwnClock) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    party = conductor->sceneControllerAirplane->sceneControllerParty.get();
    ASSERT_NE(party, nullptr);
    ASSERT_GE(party->saluts.size(), 2u);
    Transform& plane = *party->plane;
    Transform& first = *party->saluts[0];
    EXPECT_EQ(first.localScale(), Vector3::zero());

    party->StartParty();
    Step();
    EXPECT_FALSE(follow->enabled());
    EXPECT_LE(Dist2D(follow->transform().position(), party->cameraPoint->position()), 0.01f);
    EXPECT_FLOAT_EQ(follow->cameraAspect->zoomFactor, 0.5f);

    StepSeconds(1.9f);
    EXPECT_EQ(first.localScale(), Vector3::zero());
    StepSeconds(0.2f);
    // Wave 2 has begun; the plane is still on its way and nothing has left the scene.
    EXPECT_GT(first.localScale().x, 0);
    EXPECT_GT(Dist2D(plane.position(), party->planePoint->position()), 0.5f);
    EXPECT_EQ(Count("game_Airport_GameEnd"), 0);
    EXPECT_EQ(host::FindObject("FakeScreen"), nullptr);

    ASSERT_TRUE(StepUntil([&] { return Count("game_Airport_GameEnd") > 0; }, Frames{300}));
    EXPECT_LE(Dist2D(plane.position(), party->planePoint->position()), 0.06f);
    EXPECT_NE(host::FindObject("FakeScreen"), nullptr);
    const auto& end = analytics->events.back();
    EXPECT_EQ(end.name, "game_Airport_GameEnd");
    EXPECT_TRUE(std::any_of(end.properties.begin(), end.properties.end(),
                            [](auto& p) { return p.first == "duration"; }));
    ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == 1; }, Frames{600}));
    EXPECT_EQ(Count("game_Airport_GameEnd"), 1);
}

// Each course resets the hint; the reset must leave it able to show again.
TEST_F(CabinTest, HintShowsAWishedItemToItsPassengerInEveryCourse) {
    OpenCabin();
    auto* hint = cabin->howToPlayController.get();
    ASSERT_NE(hint, nullptr);
    for (int course = 1; course <= 3; ++course) {
        SCOPED_TRACE(course);
        ASSERT_EQ(cabin->level, course);
        StepSeconds(6.5f);
        EXPECT_TRUE(hint->inAnima);
        EXPECT_TRUE(hint->hand->object().activeInHierarchy());
        ASSERT_TRUE(hint->target1 && hint->target2);
        EXPECT_TRUE(OnTray(hint->target1.get()));
        EXPECT_EQ(hint->target2->object().name, hint->target1->object().name);
        EXPECT_EQ(hint->target2->parent()->object().name, "Place");
        Serve(0);
        Serve(1);
        // The last item is held on the way until the hint shows again, so the next course
        // starts while the hand is out.
        Transform* item = TrayItem(PlaceOf(2).object().name);
        ASSERT_NE(item, nullptr);
        const Vector3 from = item->position(), to = PlaceOf(2).position();
        const Vector3 halfway = from + (to - from) * 0.3f;
        PressWorld(from);
        SlideWorld(from, halfway, 4);
        ASSERT_TRUE(StepUntil([&] { return hint->inAnima; }, Seconds{7}));
        SlideWorld(halfway, to, 6);
        Release();
        ASSERT_TRUE(StepUntil([&] { return !OnTray(item); }, Frames{300}));
    }
}

// Started by nothing in play; driven here through its public start.
TEST_F(CabinTest, BeltCourseClosesEachBeltOnceByADragThenBringsTheDrinks) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    cabin = conductor->sceneControllerAirplane.get();
    follow->Jump(conductor->scenesPositions[6]->position());
    follow->cameraAspect->zoomFactor = 0.8f;
    cabin->SetRemen();
    StepSeconds(1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(Animal(k).object().GetComponent<Airplane::SceneButton>(), nullptr);
        EXPECT_TRUE(Animal(k).FindChild("Remen")->object().activeSelf());
        EXPECT_EQ(CloudPicture(k), cabin->remenSprite);
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        TapWorld(Animal(k).position());
        Transform& closeUp = *cabin->animalRemens[std::size_t(k)];
        ASSERT_TRUE(StepUntil([&] { return closeUp.object().activeSelf(); }, Frames{60}));
        EXPECT_TRUE(cabin->showed);
        Step(3); // the pointer rests on the passenger it pressed
        Transform& half0 = *closeUp.FindChild("Remen")->GetChild(0);
        const Vector3 start = half0.position();
        // A tap on the belt, or a drag too short, does not close it.
        TapWorld(start);
        DragWorld(start, start + Vector3{0.8f, 0, 0}, 6);
        Step(2);
        EXPECT_EQ(cabin->remens, k);
        EXPECT_LE(Dist2D(half0.position(), start), 0.01f);

        DragWorld(start, start + Vector3{1.2f, 0, 0}, 6);
        Step();
        EXPECT_EQ(cabin->remens, k + 1);
        // The close-up is done with: a second drag closes nothing more.
        DragWorld(start, start + Vector3{1.2f, 0, 0}, 6);
        EXPECT_EQ(cabin->remens, k + 1);
        StepSeconds(1.2f);
        EXPECT_FALSE(closeUp.object().activeSelf());
        EXPECT_FALSE(cabin->showed);
        EXPECT_EQ(Animal(k).object().GetComponent<Airplane::SceneButton>(), nullptr);
    }
    EXPECT_EQ(cabin->level, 0);
    StepSeconds(2.1f);
    EXPECT_EQ(cabin->level, 1);
    EXPECT_EQ(cabin->drugObjects.size(), 3u);
    // This way in reports no drinks start; it is not the one the game plays.
    EXPECT_EQ(Count("aiport_liquid_started"), 0);
}

// The shipped scene 16 played by pointer from the X-ray to the main menu: the metal scan's
// three turns, the boarding cuts open the cabin, and three courses of drags end in the
// party's fade.
TEST_F(CabinTest, ShippedCabinPlayedByDragsReturnsToTheMenu) {
    ToXRayBelt(0);
    for (int i = 0; i < 3; ++i)
        FindNext();
    auto* scan = conductor->sceneControllerAnimalScan.get();
    ASSERT_TRUE(StepUntil([&] { return scan->enabled(); }));
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.size() == 2 && host::FindObject("1"); }));
        DragWorld(host::FindObject("1")->transform().position(), scan->box->position(), 10, 20);
        ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.empty(); }));
    }
    cabin = conductor->sceneControllerAirplane.get();
    ASSERT_TRUE(StepUntil([&] { return cabin->enabled(); }));
    EXPECT_EQ(cabin->level, 0);
    Step();
    EXPECT_EQ(cabin->level, 1);
    for (int course = 1; course <= 3; ++course) {
        SCOPED_TRACE(course);
        ServeCourse();
        if (course < 3) {
            ASSERT_TRUE(StepUntil([&] { return cabin->level == course + 1; }, Frames{300}));
        }
    }
    ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == 1; }, Frames{1200}));
    std::vector<std::string> expected = kCourseEvents;
    expected.push_back("game_Airport_GameEnd");
    EXPECT_EQ(CabinEvents(), expected);
}

} // namespace
} // namespace airporttest
