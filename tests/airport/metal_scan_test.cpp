/*
 * Plays the airport's metal scan on simulated frames and drags, and checks what each of its three
 * turns shows, takes and reports. SetUp finds the scan through the conductor, HandOver starts it
 * for a chosen passenger, and ItemsWaiting tells when a turn's two items can be dragged. DropOnBox
 * then ends the turn or sends the item back, and the tests read the outcome from the scan's level,
 * its list of items and the passenger's belongings. Script has to run before the first turn when a
 * test depends on the draws. The last test reaches the scan through the X-ray instead of HandOver.
 */
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "airport/SceneControllerAnimalScan.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "shell/SceneButton.h"
#include "tests/airport/AirportScene.h"

namespace airporttest {
namespace {

using host::Vector3;

float Dist2D(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The shipped metal scan, reached either through the conductor's hand-over (as the X-ray's
// end makes it) or through the whole way.
class MetalScanTest : public AirportTest {
protected:
    void SetUp() override {
        AirportTest::SetUp();
        scan = conductor->sceneControllerAnimalScan.get();
        ASSERT_NE(scan, nullptr);
    }

    // The X-ray's end, without playing the X-ray: the conductor takes passenger `k` on.
    void HandOver(int k = 0) {
        // A failed ASSERT leaves this helper and not the test, so a passenger who doesn't land
        // shows up as further failures in the caller. The passenger must be set before BagageNext,
        // which takes no argument.
        ASSERT_TRUE(StepUntil([&] { return Landed(); }));
        conductor->currentCharecter = Passenger(k);
        conductor->BagageNext();
    }
    // Plays the scripted draws first, then falls back to the host's generator.
    void Script(std::vector<float> draws) {
        script.assign(draws.begin(), draws.end());
        scan->randomValue = [this] {
            if (script.empty()) return host::Random::Value();
            float v = script.front();
            script.pop_front();
            return v;
        };
    }

    bool ItemsWaiting() {
        // The count comes first, so an empty list between turns gives false instead of passing the
        // loop unchecked. An item gliding back doesn't count as waiting, since a drag would start
        // from a place it is leaving.
        if (scan->drugObjects.size() != 2) return false;
        for (auto& d : scan->drugObjects)
            if (!d->transform || !d->active || d->moveingBack) return false;
        return true;
    }
    // The metal item is the one whose object is named "1"; any other name counts as the plain
    // item. The fallback needs a list that isn't empty, so wait for ItemsWaiting before calling.
    Airplane::DrugObjects& Item(bool metal) {
        for (auto& d : scan->drugObjects)
            if ((d->transform->object().name == "1") == metal) return *d;
        return *scan->drugObjects.front();
    }
    std::string Picture(Airplane::DrugObjects& d) {
        auto* r = d.transform->object().GetComponent<host::SpriteRenderer>();
        return r && r->sprite ? r->sprite->name : std::string();
    }
    // Drags a piece onto the box and lets go there.
    void DropOnBox(Airplane::DrugObjects& d) {
        DragWorld(d.transform->position(), scan->box->position(), 10, 20);
    }
    // One turn played as a player would: the metal item into the box.
    void PlayTurn() {
        ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
        // The level is kept because the next turn may begin before the wait looks: an empty list
        // or a higher level both mean that this turn is over.
        const int level = scan->level;
        DropOnBox(Item(true));
        ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.empty() || scan->level > level; }));
    }
    bool Carries(const std::string& name) {
        for (auto& s : Passenger(0).airportAnimalCharecter->animalStuffs)
            if (s.name == name) return true;
        return false;
    }
    const std::vector<host::Sprite>& AllStuff(int k = 0) {
        return Passenger(k).airportAnimalCharecter->allStuff;
    }

    Airplane::SceneControllerAnimalScan* scan = nullptr;
    std::deque<float> script;
};

TEST_F(MetalScanTest, ThreeTurnsShowThePairsAndTakeTheMetalOne) {
    // Two swap draws start each turn (k = 0 trades a place with itself); two shrink delays
    // end turns 1 and 2.
    struct Turn {
        std::vector<float> draws;
        int metalPlace; // which authored place holds the metal item
    };
    const Turn turns[] = {{{0.7f, 0.7f}, 0}, {{0.2f, 0.3f}, 1}, {{0.9f, 0.1f}, 0}};
    std::vector<float> draws;
    // The loop takes references so that the address test can find the last turn, which gets no
    // shrink delays. That makes six swap draws and four delays, ten in all.
    for (const Turn& t : turns) {
        draws.insert(draws.end(), t.draws.begin(), t.draws.end());
        if (&t != &turns[2]) draws.insert(draws.end(), {0.5f, 0.5f});
    }
    Script(draws);
    const Vector3 placeAt[] = {scan->places[0]->position(), scan->places[1]->position()};
    int dones = 0;
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    // Set before the hand-over, so the first turn already runs with it. The counter catches a
    // second call, and the check inside fixes the order of the callback and the completed event.
    scan->done = [&] {
        ++dones;
        EXPECT_EQ(Count("aiport_metal_completed"), 0); // sent right after done
    };

    HandOver();
    EXPECT_EQ(Count("aiport_metal_started"), 1);
    EXPECT_EQ(scan->correntCharecter.get(), &Passenger(0));
    for (auto& s : Passenger(0).airportAnimalCharecter->animalStuffs)
        EXPECT_TRUE(s.transform->object().activeSelf()) << s.name;
    // The first turn starts by itself a second after the hand-over.
    StepSeconds(0.9f);
    EXPECT_FALSE(scan->scanerItem);
    StepSeconds(0.2f);
    EXPECT_TRUE(scan->scanerItem);

    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
        EXPECT_EQ(scan->level, r + 1);
        Airplane::DrugObjects& metal = Item(true);
        // Turn r uses entries 2r and 2r + 1 of allStuff. With r = 1 the metal item shows entry 2
        // and the other shows entry 3.
        EXPECT_EQ(Picture(metal), AllStuff()[std::size_t(2 * r)]->name);
        EXPECT_EQ(Picture(Item(false)), AllStuff()[std::size_t(2 * r + 1)]->name);
        EXPECT_LE(Dist2D(metal.startPosition, placeAt[turns[r].metalPlace]), 0.01f);
        // The hint shows the metal item going into the box.
        EXPECT_EQ(scan->howToPlayController->target1.get(), metal.transform.get());
        EXPECT_EQ(scan->howToPlayController->target2.get(), scan->box.get());

        DropOnBox(metal);
        // The reference metal isn't used after this wait, because emptying the list can end the
        // object behind it. The names come from allStuff, which still holds the entry that was
        // taken.
        ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.empty(); }));
        StepSeconds(0.5f); // the belonging shrinks before it goes
        EXPECT_FALSE(Carries(AllStuff()[std::size_t(2 * r)]->name));
        EXPECT_TRUE(Carries(AllStuff()[std::size_t(2 * r + 1)]->name));
    }
    ASSERT_TRUE(StepUntil([&] { return dones > 0; }));
    Step(120);
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(Count("aiport_metal_completed"), 1);
    EXPECT_NEAR(scan->scnaer->localScale().x, 0, 0.01f);
    // An empty script proves that all ten planned draws were used. Extra draws would go to the
    // host's generator and not show here.
    EXPECT_TRUE(script.empty());

    // No fourth turn, whoever asks.
    scan->AnimalScan();
    Step(120);
    EXPECT_EQ(scan->level, 3);
    EXPECT_TRUE(scan->drugObjects.empty());
}

TEST_F(MetalScanTest, OnlyTheMetalItemGoesIntoTheBox) {
    HandOver();
    ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
    struct Drop {
        bool metal;
        bool onBox;
        bool taken;
    };
    // The order lets one turn serve all three cases: the first two drops must leave both items in
    // play, and the third ends the turn.
    for (const Drop& d : {Drop{false, true, false}, Drop{true, false, false}, Drop{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "metal " << d.metal << " on box " << d.onBox);
        Airplane::DrugObjects& item = Item(d.metal);
        // The place and the piece are copied before the drop, because the last case removes the
        // item. The Ref turns false once its object is gone, which is how the test sees that it
        // was taken.
        const Vector3 home = item.startPosition;
        host::Ref<host::Transform> piece = item.transform;
        if (d.onBox)
            DropOnBox(item);
        else
            DragWorld(home, home + Vector3{-3, -3, 0}, 10, 20);
        if (d.taken) {
            ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.empty(); }, Seconds{1.5f}));
            EXPECT_FALSE(piece);
            EXPECT_FALSE(scan->scanerItem);
        } else {
            StepSeconds(1.5f);
            ASSERT_TRUE(piece);
            EXPECT_LE(Dist2D(piece->position(), home), 0.06f);
            EXPECT_EQ(scan->drugObjects.size(), 2u);
            EXPECT_TRUE(scan->scanerItem);
        }
    }
    // Turn 2 follows half a second later.
    ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
    EXPECT_EQ(scan->level, 2);
}

TEST_F(MetalScanTest, TheMetalsFlagsDecideWhatTheBoxTakes) {
    struct Case {
        std::vector<bool> metals;
        bool taken; // the second item, dropped on the box
    };
    for (const Case& c : {Case{{true, true}, true}, Case{{false, false}, false}}) {
        SCOPED_TRACE(testing::Message() << c.metals[0] << c.metals[1]);
        // One test gets one fixture, so each case rebuilds it by hand; the framework's own
        // TearDown closes the last round.
        TearDown();
        SetUp();
        scan->metals = c.metals;
        HandOver();
        ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
        // The item is picked by its position in drugObjects and not by name, because the replaced
        // flags decide here what the box takes, whatever the object is called.
        host::Ref<host::Transform> second = scan->drugObjects[1]->transform;
        DropOnBox(*scan->drugObjects[1]);
        StepSeconds(1);
        EXPECT_EQ(!second, c.taken);
        EXPECT_EQ(scan->level, 1);
        if (!c.taken) {
            // Neither item can end the turn.
            DropOnBox(*scan->drugObjects[0]);
            StepSeconds(1);
            EXPECT_EQ(scan->drugObjects.size(), 2u);
            EXPECT_TRUE(scan->scanerItem);
        }
    }
}

TEST_F(MetalScanTest, ATurnStartWhileATurnRunsIsIgnored) {
    HandOver();
    host::Transform& button = *scan->scanerButtonTransform;
    auto& press = *button.object().GetComponent<Airplane::SceneButton>();
    // The player may start the first turn before the automatic start.
    Step();
    TapWorld(button.position());
    // The limit is shorter than the second the automatic start takes, so a start within it comes
    // from the tap.
    ASSERT_TRUE(StepUntil([&] { return scan->scanerItem; }, Seconds{0.6f}));
    EXPECT_FALSE(press.enabled());
    EXPECT_FALSE(button.GetChild(0)->object().activeSelf());
    EXPECT_TRUE(button.GetChild(1)->object().activeSelf());

    ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
    // The addresses serve as identities: a second start could put new items in place while the
    // count stays at two.
    std::vector<host::Transform*> items;
    for (auto& d : scan->drugObjects)
        items.push_back(d->transform.get());
    // The conductor's own start comes now, a call and the disabled button too.
    StepSeconds(1);
    scan->AnimalScan();
    const Vector3 scale = button.localScale();
    TapWorld(button.position());
    Step(30);
    EXPECT_EQ(button.localScale(), scale);
    EXPECT_EQ(scan->level, 1);
    ASSERT_EQ(scan->drugObjects.size(), 2u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(scan->drugObjects[i]->transform.get(), items[i]);

    PlayTurn();
    EXPECT_TRUE(press.enabled());
    EXPECT_TRUE(button.GetChild(0)->object().activeSelf());
    EXPECT_FALSE(button.GetChild(1)->object().activeSelf());
}

TEST_F(MetalScanTest, ExactlyThreeTurnsWhateverTheBelongings) {
    // Three turns need six belongings. With 5, the last turn asks for entries 4 and 5, and entry 5
    // doesn't exist. With 8, entries 6 and 7 are left over and must not start a fourth turn.
    for (std::size_t carried : {5u, 8u}) {
        SCOPED_TRACE(carried);
        TearDown();
        SetUp();
        auto& all = Passenger(0).airportAnimalCharecter->allStuff;
        while (all.size() < carried)
            all.push_back(all.front());
        all.resize(carried);
        int dones = 0;
        ASSERT_TRUE(StepUntil([&] { return Landed(); }));
        scan->done = [&] { ++dones; };
        HandOver();
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(r);
            ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
            // A belonging past the end of the list gives an item without a picture.
            const bool pastEnd = 2 * r + 1 >= int(carried);
            EXPECT_EQ(Picture(Item(false)).empty(), pastEnd);
            DropOnBox(Item(true));
            ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.empty(); }));
        }
        ASSERT_TRUE(StepUntil([&] { return dones > 0; }));
        StepSeconds(2);
        EXPECT_EQ(dones, 1);
        EXPECT_EQ(scan->level, 3);
        EXPECT_TRUE(scan->drugObjects.empty());
    }
}

TEST_F(MetalScanTest, ShippedSceneFromTheXRayThroughThreeTurnsToBoarding) {
    ToXRayBelt(2);
    for (int i = 0; i < 3; ++i)
        FindNext();
    ASSERT_TRUE(StepUntil([&] { return scan->enabled(); }));
    EXPECT_EQ(scan->correntCharecter.get(), &Passenger(2));
    EXPECT_EQ(Passenger(2).transform().parent(), scan->scanerRender.get());
    EXPECT_GE(AllStuff(2).size(), 6u);
    std::vector<std::string> metal, other;
    // Even entries are the metal ones, so 0, 2 and 4 should be taken and 1, 3 and 5 should stay,
    // in that order.
    for (std::size_t i = 0; i < 6; ++i)
        (i % 2 ? other : metal).push_back(AllStuff(2)[i]->name);

    // The recipe a scripted player follows: wait for the two items, drag the one named "1"
    // onto "MetalBox"; three times.
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(StepUntil([&] { return ItemsWaiting(); }));
        host::SceneObject* item = host::FindObject("1");
        host::SceneObject* box = host::FindObject("MetalBox");
        ASSERT_TRUE(item && box);
        DragWorld(item->transform().position(), box->transform().position(), 10, 20);
        ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.empty(); }));
    }
    auto* cabin = conductor->sceneControllerAirplane.get();
    // The events are counted after the cabin is enabled, so a repeat on the way to boarding would
    // show as 2.
    ASSERT_TRUE(StepUntil([&] { return cabin->enabled(); }, Seconds{10}));
    EXPECT_EQ(Count("aiport_metal_started"), 1);
    EXPECT_EQ(Count("aiport_metal_completed"), 1);
    auto& left = Passenger(2).airportAnimalCharecter->animalStuffs;
    ASSERT_EQ(left.size(), 3u);
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(left[i].name, other[i]);
}

} // namespace
} // namespace airporttest
