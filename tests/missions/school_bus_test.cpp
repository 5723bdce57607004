/*
 * Plays the school bus mission from its panel in stepped time. A press makes the road place a
 * child, or the school once three are seated; the bus stops, the callback reports the arrival, and
 * about a second later the child is seated or the children are let out. PressAndArrive covers the
 * first half of that path, up to the report, and the tests then step through the second half with
 * short windows around each expected moment. Other tests disturb the path with missing children,
 * missing spots or orders from a game mode, and the last group runs the party, which keeps the bus
 * busy in the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/particles/Particle.h"
#include "kit/utility/eyeController.h"
#include "missions/schoolbus/SchoolMusic.h"
#include "platform/animation/Skeleton.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Renderer.h"
#include "tests/missions/SchoolScene.h"
#include "tests/support/ParamNames.h"
#include "tests/support/SoundManager.h"

using host::Ref;
using host::Transform;
using host::Vector3;
using missiontest::SchoolTest;

namespace {

class SchoolBusTest : public SchoolTest {
protected:
    // The sound manager is in place before the scene is built. The effects are silent, so the
    // tests recognise a sound by its "PlayByIndex" log line; the highest index they look for is 4.
    void BuildBus() {
        vroomtest::AddSoundManager(vroomtest::SilentEffects(5));
        BuildScene();
    }

    // Arms the mission slot, presses the order button and steps until the bus has stopped at
    // what the road placed; `atArrival` runs inside the report.
    Ref<Transform> PressAndArrive(const std::function<void(TakeIteam&)>& atArrival = {}) {
        Ref<Transform> item;
        // The item is stored before atArrival runs, and atArrival may be empty. The callback keeps
        // its own copy of that function, as the parameter may refer to a temporary.
        car->AddTriggerCallBack([&, atArrival](TakeIteam t) {
            item = t.transform;
            if (atArrival) atArrival(t);
        });
        panel->AddCharecterOrPlace();
        // ASSERT cannot be used in a function that returns a value. If the bus never arrives the
        // Ref comes back empty, and callers that go on to use it assert on it first.
        EXPECT_TRUE(StepUntil([&] { return bool(item); }));
        return item;
    }

    // The part must exist, since the result of FindChild is dereferenced unchecked. The same holds
    // for Head and for the renderer in Order.
    Transform& BusPart(const char* name) const { return *car->body()->FindChild(name); }
    static int Order(Transform& t) { return t.object().GetComponent<host::SpriteRenderer>()->sortingOrder; }
    static Transform& Head(Transform& child) { return *child.FindChild("Head"); }
    static bool HasCollider(Transform& t) { return t.object().GetComponent<host::Collider>() != nullptr; }
    // Compares x and y within 0.001 and leaves z out.
    static void ExpectAt(const Transform& t, const Vector3& at) {
        EXPECT_NEAR(t.position().x, at.x, 1e-3f);
        EXPECT_NEAR(t.position().y, at.y, 1e-3f);
    }
};

TEST_F(SchoolBusTest, FourPressesSeatThreeChildrenAtTheWindowsThenTakeThemToSchool) {
    BuildBus();
    const int ignore = host::Layers::NameToLayer("IgnoreAllPhisics");
    std::vector<Ref<Transform>> children;
    for (int seat = 0; seat < SchoolBus::CarController::SEAT_COUNT; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        Ref<Transform> child = PressAndArrive([&](TakeIteam& t) {
            // The mission hears of the stop before the child is seated.
            EXPECT_EQ(t.itemType, RoadItemType::charecter);
            EXPECT_EQ(Seated(), std::size_t(seat));
        });
        ASSERT_TRUE(child);
        children.push_back(child);
        EXPECT_TRUE(Busy());
        EXPECT_FALSE(Driving());
        // From the stop onwards the child is on the layer without contacts, even though it still
        // has a collider.
        EXPECT_EQ(child->object().layer, ignore);
        EXPECT_TRUE(HasCollider(*child)); // a fresh box until it is seated
        // Read before seating, because the seat shrinks the child to 0.8 of whatever size it
        // arrived with.
        const float scale = child->localScale().x;

        // Nobody is seated at 0.9 s and the child is by 1.1 s, which brackets a wait of one second
        // after the stop.
        StepSeconds(0.9f);
        EXPECT_EQ(Seated(), std::size_t(seat));
        ASSERT_TRUE(StepUntil([&] { return Seated() == std::size_t(seat + 1); }, Seconds{0.2f}));
        EXPECT_EQ(child->parent(), &BusPart("Friends"));
        ExpectAt(*child, BusPart("Points").GetChild(seat)->position());
        EXPECT_FLOAT_EQ(child->localScale().x, scale * 0.8f);
        // Body and head are sorted apart: the body drops to -5 while the head rises to 11.
        EXPECT_EQ(Order(*child), -5);
        EXPECT_EQ(Order(Head(*child)), 11); // the head shows in the window
        // Not every child has this component. Where it exists the eyes end up at -5 + 2 = -3,
        // derived from the body's order and not from the head's 11.
        if (child->object().GetComponent<eyeController>()) {
            // Re-sorted from the body; the head keeps its window order.
            EXPECT_EQ(Order(*Head(*child).FindChild("Eyes")->GetChild(0)), -5 + 2);
        }
        // The collider is gone and the bus free one step after the seat is taken, not necessarily
        // in the same step.
        Step(1);
        EXPECT_FALSE(HasCollider(*child));
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(Driving());
        StepSeconds(1); // free driving before the next press
    }

    // Full: the same button now orders the school.
    std::vector<Vector3> spots;
    bool reportedFirst = false;
    Ref<Transform> school = PressAndArrive([&](TakeIteam& t) {
        EXPECT_EQ(t.itemType, RoadItemType::place);
        // At the report all three are still seated and the school's sound has not been logged, so
        // the report precedes the unloading. The log is searched as a whole, which works because
        // no earlier stop plays effect 3.
        reportedFirst = Seated() == 3 && !Logged("PlayByIndex : 3");
    });
    ASSERT_TRUE(school);
    EXPECT_TRUE(reportedFirst);
    EXPECT_FALSE(Driving());
    auto* effect = school->GetChild(1)->object().GetComponent<Particle>();
    ASSERT_NE(effect, nullptr);
    Transform* points = school->FindChild("Points");
    // Copied while the children are still in the bus, to compare with where they stand once they
    // are out.
    for (int i = 0; i < 3; ++i)
        spots.push_back(points->GetChild(i)->position());

    // The same bracket of 0.9 s to 1.1 s as for a seat: effect, sound and unloading come together
    // about one second after arrival.
    StepSeconds(0.9f);
    EXPECT_FALSE(effect->simulate());
    EXPECT_EQ(Seated(), 3u);
    ASSERT_TRUE(StepUntil([&] { return effect->simulate(); }, Seconds{0.2f}));
    EXPECT_EQ(Seated(), 0u);
    EXPECT_TRUE(Logged("PlayByIndex : 3"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        Transform& child = *children[std::size_t(i)];
        // The children belong neither to the bus nor to the school afterwards; they are placed on
        // the spots by position alone.
        EXPECT_EQ(child.parent(), nullptr);
        ExpectAt(child, spots[std::size_t(i)]);
        EXPECT_EQ(child.object().GetComponent<host::Skeleton>()->animationName(), "none");
        // The head gives up its window order of 11 for -3.
        EXPECT_EQ(Order(Head(child)), -3);
    }
    // The effect began about 1 s after arrival, so this is about 1.8 s and the bus still stands.
    StepSeconds(0.8f);
    EXPECT_FALSE(Driving());
    ASSERT_TRUE(StepUntil([&] { return Driving(); }, Seconds{0.3f})); // 2 s after arrival
    // The motor comes back before the busy state ends, so a press right at the start of driving
    // would still be refused.
    EXPECT_TRUE(Busy());
    ASSERT_TRUE(StepUntil([&] { return !Busy(); }, Seconds{0.3f}));
    // The effect outlasts the visit: the bus has been free for 3.5 s and it is still playing.
    StepSeconds(3.5f);
    EXPECT_TRUE(effect->simulate());
    ASSERT_TRUE(StepUntil([&] { return !effect->simulate(); }, Seconds{0.3f})); // 6 s after arrival
    // The children stay at the school; the next press orders a child again.
    EXPECT_TRUE(children[0]);
    EXPECT_TRUE(PressAndArrive());
    EXPECT_TRUE(StepUntil([&] { return Seated() == 1 && !Busy(); }));
}

TEST_F(SchoolBusTest, ASchoolOrderedByAGameModeWithNobodyAboardRunsTheSameVisit) {
    BuildBus();
    Ref<Transform> school;
    bool stoppedAtReport = false;
    // Asking PlaceIteam for charecter brings a school, and asking for place brings a child. The
    // itemType in the reports reads the other way round.
    panel->PlaceIteam(RoadItemType::charecter, [&](TakeIteam t) {
        school = t.transform;
        stoppedAtReport = !car->motor();
    });
    ASSERT_TRUE(StepUntil([&] { return bool(school); }));
    EXPECT_TRUE(stoppedAtReport);
    auto* effect = school->GetChild(1)->object().GetComponent<Particle>();
    // With no children to let out, the effect and its sound still come on the usual schedule, and
    // so do the restart and the end of the effect.
    ASSERT_TRUE(StepUntil([&] { return effect->simulate(); }, Seconds{1.2f}));
    EXPECT_TRUE(Logged("PlayByIndex : 3"));
    StepSeconds(0.8f);
    EXPECT_FALSE(Driving());
    ASSERT_TRUE(StepUntil([&] { return Driving(); }, Seconds{0.3f}));
    ASSERT_TRUE(StepUntil([&] { return !Busy(); }, Seconds{0.3f}));
    ASSERT_TRUE(StepUntil([&] { return !effect->simulate(); }, Seconds{4.2f}));
}

TEST_F(SchoolBusTest, AFourthChildFromAGameModeStaysAtTheRoadsideAndTheBusDrivesOn) {
    BuildBus();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(OrderAndWait());
    ASSERT_EQ(Seated(), 3u);
    Ref<Transform> child;
    // The panel's button would order the school for a full bus; ordering through PlaceIteam gets a
    // child to it all the same.
    panel->PlaceIteam(RoadItemType::place, [&](TakeIteam t) { child = t.transform; }); // a child
    ASSERT_TRUE(StepUntil([&] { return bool(child); }));
    ASSERT_TRUE(StepUntil([&] { return !Busy(); }, Seconds{1.5f}));
    EXPECT_TRUE(Driving());
    EXPECT_EQ(Seated(), 3u);
    ASSERT_TRUE(child);
    // The child is not attached to the bus, but its collider is removed as it would be for a
    // seated one.
    EXPECT_FALSE(child->IsChildOf(car->transform()));
    EXPECT_FALSE(HasCollider(*child));
    // The next press still orders the school.
    Ref<Transform> school = PressAndArrive();
    ASSERT_TRUE(school);
    // The part named "Place" tells a school from a child here.
    EXPECT_EQ(school->FindChild("Place") != nullptr, true);
}

TEST_F(SchoolBusTest, AChildGoneDuringTheWaitLeavesTheBusFreeToDriveOn) {
    BuildBus();
    Ref<Transform> child = PressAndArrive();
    ASSERT_TRUE(child);
    // Halfway through the one-second wait, so the seating is still pending when the child
    // disappears.
    StepSeconds(0.5f);
    host::Destroy(child->object());
    ASSERT_TRUE(StepUntil([&] { return !Busy(); }, Seconds{1}));
    EXPECT_TRUE(Driving());
    EXPECT_EQ(Seated(), 0u);
    // The reference to the lost child is cleared and no seat is used up: the next child counts as
    // the first.
    EXPECT_FALSE(car->correntCharecter);
    ASSERT_TRUE(OrderAndWait());
    EXPECT_EQ(Seated(), 1u);
}

TEST_F(SchoolBusTest, AChildWithoutASingleDrawnChildKeepsItsOrders) {
    BuildBus();
    host::SceneObject* extra = nullptr;
    // Added during the report, which comes before the seating, so the child has two drawn
    // children, head and bag, when it is sorted.
    Ref<Transform> child = PressAndArrive([&](TakeIteam& t) {
        extra = &host::SceneObject::Create("Bag");
        extra->AddComponent<host::SpriteRenderer>().sortingOrder = 7;
        extra->transform().SetParent(t.transform.get());
    });
    ASSERT_TRUE(child);
    // Read after the arrival but before the seating. With two candidates neither is raised to the
    // window: the body goes to -5, the head keeps this value and the bag its 7.
    const int head = Order(Head(*child));
    ASSERT_TRUE(StepUntil([&] { return Seated() == 1 && !Busy(); }));
    EXPECT_EQ(Order(*child), -5);
    EXPECT_EQ(Order(Head(*child)), head);
    EXPECT_EQ(extra->GetComponent<host::SpriteRenderer>()->sortingOrder, 7);
}

// The school's spots as the content may leave them: fewer than the children, or none.
class SchoolSpotsTest : public SchoolBusTest, public testing::WithParamInterface<int> {};

// With 2 spots the children stand at spots 0, 1, 1; with 1 they share spot 0; with none they stand
// at the school's own position.
TEST_P(SchoolSpotsTest, ChildrenBeyondTheSpotsShareTheLastOne) {
    const int kept = GetParam();
    BuildBus();
    std::vector<Ref<Transform>> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(PressAndArrive());
        ASSERT_TRUE(StepUntil([&] { return Seated() == std::size_t(i + 1) && !Busy(); }));
    }
    Ref<Transform> school = PressAndArrive([&](TakeIteam& t) {
        Transform* points = t.transform->FindChild("Points");
        // Spots are detached from the end, so the remaining ones keep their indexes. The loop
        // relies on SetParent lowering childCount at once.
        while (points->childCount() > kept)
            points->GetChild(points->childCount() - 1)->SetParent(nullptr);
        // For zero spots the empty holder goes too, so the school has no "Points" to find.
        if (kept == 0) points->SetParent(nullptr);
    });
    ASSERT_TRUE(school);
    ASSERT_TRUE(StepUntil([&] { return Seated() == 0; }, Seconds{1.2f}));
    // Null when no spots were kept; the choice below then uses the school's position and never
    // touches it.
    Transform* points = school->FindChild("Points");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        const Vector3 spot =
            kept == 0 ? school->position() : points->GetChild(std::min(i, kept - 1))->position();
        EXPECT_EQ(children[std::size_t(i)]->parent(), nullptr);
        ExpectAt(*children[std::size_t(i)], spot);
    }
    ASSERT_TRUE(StepUntil([&] { return !Busy() && Driving(); }, Seconds{1.5f}));
}

INSTANTIATE_TEST_SUITE_P(Spots, SchoolSpotsTest, testing::Values(2, 1, 0),
                         vroomtest::NameEach([](int kept) { return std::to_string(kept) + " spots"; }));

TEST_F(SchoolBusTest, ThePanelRefusesADanceWhileBusyOrInTheGarageAndOffersNoSirenOrWash) {
    BuildBus();
    ASSERT_TRUE(PressAndArrive());
    panel->Music(); // picking up a child
    EXPECT_FALSE(car->schoolMusic->inProcess());
    // The busy check answers before the search for a garage, which is why this log line differs
    // from the one an idle bus gets below.
    panel->Tuning(); // the garage refuses a busy bus
    EXPECT_TRUE(Logged("the car is busy; no tuning now"));
    ASSERT_TRUE(StepUntil([&] { return !Busy(); }));

    // The bus is idle by now, so the garage flag alone must be what refuses the dance.
    car->InGarage = true;
    panel->Music();
    EXPECT_FALSE(car->schoolMusic->inProcess());
    car->InGarage = false;

    panel->Tuning();
    EXPECT_TRUE(Logged("no tuning garage in this scene"));
    EXPECT_THROW(panel->Siren(), NotImplementedOperation);
    EXPECT_THROW(panel->Wash(), NotImplementedOperation);

    // The key starts the same party as the panel. It is held for 0.1 s so that a step sees it
    // pressed.
    host::Input::Get().PressKey("H");
    StepSeconds(0.1f);
    host::Input::Get().ReleaseKey("H");
    EXPECT_TRUE(car->schoolMusic->inProcess());
    EXPECT_TRUE(Busy());
    // A party refuses the order button.
    panel->AddCharecterOrPlace();
    EXPECT_FALSE(car->correntCharecter);
}

TEST_F(SchoolBusTest, TheHornPlaysItsSoundAndAnimation) {
    BuildBus();
    panel->Horn();
    EXPECT_TRUE(Logged("PlayByIndex : 4"));
    // The sound is logged during the call, while the animation state is checked after two steps.
    Step(2);
    EXPECT_EQ(car->signal->currentState(), "signal");
}

// The bus's own party, with the dancers its set-up loads or none yet.
struct PartyCase {
    // If false, the motor is switched off before the dance; the bus must drive on afterwards in
    // either case.
    bool drivingBefore;
    bool withDancers;
};

class SchoolPartyTest : public SchoolBusTest, public testing::WithParamInterface<PartyCase> {
protected:
    void LoadDancers() {
        host::SceneObject& group = host::SceneObject::Create("Party");
        for (int i = 0; i < 3; ++i) {
            host::SceneObject& d =
                host::Instantiate(*host().assets().LoadTemplate("Bus/Dancer"), &group.transform());
            // Dancers are handed over hidden; the party shows them and hides them again at its
            // end.
            d.SetActive(false);
            car->SetObjects(d, 0);
        }
    }
};

TEST_P(SchoolPartyTest, BouncesFourSecondsAndAlwaysDrivesOnASecondAfterTheLastDancer) {
    const PartyCase& c = GetParam();
    BuildBus();
    if (c.withDancers) LoadDancers();
    StepSeconds(1);
    if (!c.drivingBefore) car->takeBehaviour->TurnOff();
    panel->Dance();
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(Driving());
    // By 1.1 s the dancers are out. The next wait is the bounce time less 0.3 s, so with a bounce
    // of four seconds the bus is checked again at 4.8 s and must still be busy.
    StepSeconds(1.1f);
    if (c.withDancers) {
        EXPECT_TRUE(car->charecters[0]->object().activeSelf());
    }
    EXPECT_FALSE(follow->OnUpdate()); // the camera holds still
    StepSeconds(SchoolBus::SchoolMusic::kBounceTime - 0.3f);
    EXPECT_TRUE(Busy());
    // The party may take up to 1.5 s more to end; at that point the camera follows again and the
    // dancers are hidden, but driving is checked 1.1 s later.
    ASSERT_TRUE(StepUntil([&] { return !car->schoolMusic->inProcess(); }, Seconds{1.5f}));
    EXPECT_TRUE(follow->OnUpdate());
    if (c.withDancers) {
        EXPECT_FALSE(car->charecters[0]->object().activeSelf());
    }
    StepSeconds(1.1f);
    EXPECT_TRUE(Driving());
    // This log line appears with dancers and must be absent without them.
    EXPECT_EQ(Logged("Rigds"), c.withDancers);
}

// Without dancers the party is tried from a driving bus; the parked start is covered with dancers.
INSTANTIATE_TEST_SUITE_P(Parties, SchoolPartyTest,
                         testing::Values(PartyCase{true, true}, PartyCase{false, true},
                                         PartyCase{true, false}),
                         vroomtest::NameEach([](const PartyCase& c) {
                             return std::string(c.drivingBefore ? "driving" : "parked") +
                                    (c.withDancers ? " with dancers" : " alone");
                         }));

} // namespace
