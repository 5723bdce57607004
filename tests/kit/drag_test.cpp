/*
 * Drives draggable pieces with simulated presses, slides and frames, and checks how they behave
 * when held, dropped, refused, placed or destroyed. The fixture's owner component ticks the
 * engines kept in one vector, so a piece moves as frames pass, trailing the pointer instead of
 * jumping to it. A test builds a piece, its slots and an engine, presses on the piece, slides, and
 * usually steps further frames so that the piece catches up before the release. Accepted
 * placements are mostly recorded as name pairs in a shared list. Engines built without an owner
 * finish their moves at once, so their results are checked without waiting for a glide.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/drag/DrugebleObject.h"
#include "kit/hosts/EmptyMono.h"
#include "kit/sound/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/System.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SoundManager.h"

using namespace host;

namespace {

// One camera (10 units high, centred on the origin), a sound manager with a return sound at
// index 0, and an owner component that ticks every engine once a frame and hosts their moves.
class DragTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Puzzle");
        AddMainCamera();

        vroomtest::AddSoundManager({MakeClip("Back", 0.3f)});

        owner = &SceneObject::Create("Owner").AddComponent<EmptyMono>();
        // The null check matters because a placement callback may reset an entry while this loop
        // is running. Resetting leaves the vector's size alone, so the iteration stays valid;
        // erasing or adding an entry from inside Update would not.
        owner->update.Add([this] {
            for (auto& e : engines)
                if (e) e->Update();
        });
    }

    // The tests that press with a second finger switch to this mode first. It has to happen before
    // the first press.
    void TouchMode() { System::Get().platform = Platform::Android; }

    // A 1 x 1 sprite piece with a trigger box, drawn at sorting order 3.
    SceneObject& Piece(const std::string& name, Vector3 at, bool withCollider = true) {
        // The position is set before the piece is returned, because most tests pass it straight on
        // to the engine as the start position to return to.
        auto& o = SceneObject::Create(name);
        o.transform().SetLocalPosition(at);
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.sprite = MakeSprite(name);
        sr.sortingLayerName = "puzzle";
        sr.sortingOrder = 3;
        if (withCollider) o.AddComponent<BoxCollider>().isTrigger = true;
        return o;
    }
    Transform& Slot(const std::string& name, Vector3 at) {
        auto& o = SceneObject::Create(name);
        o.transform().SetLocalPosition(at);
        return o.transform();
    }
    static DrugebleObject::Places PlacesOf(std::initializer_list<Transform*> ts) {
        // Keeps the order of the arguments. Which place wins can depend on its position in this
        // list, so swapping two slots in a test can change its result.
        DrugebleObject::Places out;
        for (auto* t : ts)
            out.push_back(std::make_shared<PlaceObject>(t));
        return out;
    }
    template <class E> E& Add(std::unique_ptr<E> e) {
        // The reference is taken before the move and has the concrete type, so a test can reach
        // members of a derived engine. It survives growth of the vector, since the engine itself
        // stays on the heap, but dangles once the entry is reset or the vector is cleared.
        E& ref = *e;
        engines.push_back(std::move(e));
        return ref;
    }
    // The usual engine: seven arguments, counting placements.
    DrugebleObject& Engine(SceneObject& piece, DrugebleObject::Places places, bool accept = true,
                           float grid = 3) {
        // The acceptance answer is fixed for the engine's whole life and is the same for all its
        // places. The placement callback records the place name first and the piece name second,
        // and captures the fixture.
        return Add(std::make_unique<DrugebleObject>(
            piece.transform(), piece.transform().position(),
            [accept](Transform&, Transform&) { return accept; }, std::move(places), grid,
            [this](Transform& place, Transform& p) {
                placed.push_back({place.object().name, p.object().name});
            },
            owner));
    }

    // World-point presses and slides that remember where each finger is.
    void PressAt(Vector3 world, int finger = 0) {
        // The finger number indexes a four-element array, so it must be 0 to 3. Storing the point
        // here gives the next DragTo its starting position.
        pointer[finger] = world;
        PressWorld(world, finger);
    }
    void DragTo(Vector3 world, int frames, int finger = 0) {
        SlideWorld(pointer[finger], world, frames, finger);
        pointer[finger] = world;
    }
    // Euler angles run from 0 to 360, so a swing to the other side would read as 350. DeltaAngle
    // turns that into -10, which lets the tests compare both directions around zero.
    static float ZAngle(const Transform& t) { return Mathf::DeltaAngle(0, t.eulerAngles().z); }
    static int Order(SceneObject& o) { return o.GetComponent<SpriteRenderer>()->sortingOrder; }

    EmptyMono* owner = nullptr;
    // Owns the engines. An entry may be null after a test has reset it.
    std::vector<std::unique_ptr<DrugebleObject>> engines;
    std::vector<std::pair<std::string, std::string>> placed;
    // The last world point of each finger, kept by PressAt and DragTo alone. A test that moves the
    // pointer in another way must store the new point itself, or the next slide starts from the
    // old one.
    Vector3 pointer[4];
};

// Both slots are accepted. Near comes within the grid distance of 3 once the piece passes about x
// = -3.24, long before Far does at x = 1, yet the piece must go on and land on Far. The snap
// during a drag therefore follows the list order and does not take whichever place is reached
// first.
TEST_F(DragTest, ThePieceLagsThePointerAndSnapsOntoTheFirstAcceptedPlaceWhileStillDragging) {
    auto& piece = Piece("Wheel", {-4, 0, 0});
    Transform& far = Slot("Far", {4, 0, 0});
    Transform& near = Slot("Near", {-1, 2, 0}); // passed closer, but later in the list
    auto& engine = Engine(piece, PlacesOf({&far, &near}));

    PressAt({-4, 0, 0});
    EXPECT_TRUE(engine.isDraging);
    EXPECT_EQ(DrugebleObject::currentDruging().get(), &engine);
    EXPECT_EQ(Order(piece), 10);

    // Each step closes clamp01(dt x 30) of the gap: half of it at 60 frames a second.
    MoveTo(ScreenOf({-3, 0, 0}));
    // The gap is 1 unit, and half of it brings the piece from -4 to -3.5. The next frame halves
    // the remaining 0.5 and gives -3.25.
    EXPECT_NEAR(piece.transform().position().x, -3.5f, 1e-3f);
    Step(); // a resting pointer still pulls the piece (mouse mode feeds every frame)
    EXPECT_NEAR(piece.transform().position().x, -3.25f, 1e-3f);
    // MoveTo does not update the stored point, so it is set by hand before DragTo uses it.
    pointer[0] = {-3, 0, 0};

    float xAtSnap = 0;
    // Forty steps of 0.25 take the pointer from -3 to 7 at most, well past Far. If no snap comes,
    // the loop still ends and the assertion below reports it.
    for (int i = 0; i < 40 && engine.isDraging; ++i) {
        DragTo(pointer[0] + Vector3(0.25f, 0, 0), 1);
        // Read after each frame, so on leaving the loop it holds the position from which the
        // placement move starts.
        xAtSnap = piece.transform().position().x;
    }
    ASSERT_FALSE(engine.isDraging) << "no snap while dragging";
    EXPECT_FALSE(engine.active);
    EXPECT_FALSE(DrugebleObject::currentDruging());
    EXPECT_LT(Vector3::Distance(piece.transform().position(), far.position()), 3.0f);
    EXPECT_TRUE(placed.empty()); // the move runs first

    // The placement move runs at gridSize x 5 / 3 = 5 units a second, still with the finger down.
    Step(12);
    // Twelve frames are 0.2 s, which at 5 units a second is 1 unit. The tolerance of 0.12 covers
    // one frame more or less, about 0.083 units.
    EXPECT_NEAR(piece.transform().position().x - xAtSnap, 1.0f, 0.12f);
    Step(90);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], (std::pair<std::string, std::string>{"Far", "Wheel"}));
    // Compared exactly: the move has to end on the place itself, unlike the return glide, which
    // may stop just short of the start.
    EXPECT_EQ(piece.transform().position(), far.position());
    EXPECT_EQ(Order(piece), 3);

    // A placed piece takes no more presses.
    Release();
    // The press lands right on the piece, so a refusal can only come from the engine being
    // inactive after the placement.
    PressAt(far.position());
    EXPECT_FALSE(engine.isDraging);
    EXPECT_EQ(placed.size(), 1u);
}

// The drop point (0, 3) is 5 units from both the slot and the start, so no place is within the
// grid distance of 3 and acceptance does not matter.
TEST_F(DragTest, AReleaseFarFromEveryPlaceGlidesBackWithSoundZeroAndNoShake) {
    auto& piece = Piece("Door", {-4, 0, 0});
    Transform& slot = Slot("Slot", {4, 0, 0});
    // The six-argument form: grid 3, resting order 0 whatever the renderer had.
    auto& engine = Add(std::make_unique<DrugObject>(
        piece.transform(), piece.transform().position(), [](Transform&, Transform&) { return true; },
        PlacesOf({&slot}), owner,
        [this](Transform& pl, Transform& p) {
            placed.push_back({pl.object().name, p.object().name});
        }));
    int returned = 0;
    engine.moveBackAction = [&] { ++returned; };

    PressAt({-4, 0, 0});
    DragTo({0, 3, 0}, 10);
    // The piece trails the sliding pointer. Ten still frames halve the gap ten times, to about a
    // thousandth, so the release happens practically at the pointer.
    Step(10);
    EXPECT_EQ(Order(piece), 10);
    // Counted before the release, so that the check measures the one sound this drop adds.
    const int soundsBefore = CountLogged("PlayByIndex : 0");
    Release();
    EXPECT_EQ(CountLogged("PlayByIndex : 0"), soundsBefore + 1);
    EXPECT_TRUE(engine.moveingBack);
    EXPECT_FALSE(engine.onStartPlace);

    int frames = 0;
    float maxTilt = 0;
    // Runs until the return callback fires. The limit of 120 frames turns a glide that never ends
    // into a failed assertion, and the largest tilt on the way shows whether a shake slipped in.
    while (returned == 0 && frames < 120) {
        Step();
        ++frames;
        maxTilt = std::max(maxTilt, std::fabs(ZAngle(piece.transform())));
    }
    ASSERT_EQ(returned, 1);
    EXPECT_LT(maxTilt, 0.01f);
    // Speed 10: about 22 frames from 5 units away; no final snap onto the start.
    EXPECT_GT(frames, 15);
    EXPECT_LT(frames, 30);
    float d = Vector3::Distance(piece.transform().position(), engine.startPosition);
    EXPECT_GT(d, 0.0f);
    EXPECT_LT(d, 0.1f);
    EXPECT_FALSE(engine.moveingBack);
    EXPECT_TRUE(engine.onStartPlace);
    EXPECT_EQ(Order(piece), 0);
    EXPECT_TRUE(placed.empty());
    // A returned piece stays active and can be picked up again, while a placed one becomes
    // inactive.
    EXPECT_TRUE(engine.active);
    EXPECT_FALSE(DrugebleObject::currentDruging());
}

// The drop is half a unit from the slot, so distance is no obstacle and only the refusal sends the
// piece back. The order must be sound, shake on the spot, then glide.
TEST_F(DragTest, ARefusedDropShakesInPlaceThenGlidesAndAShakeDuringAShakeIsDropped) {
    auto& piece = Piece("Seat", {-4, 0, 0});
    Transform& slot = Slot("Slot", {3, 0, 0});
    auto& engine = Engine(piece, PlacesOf({&slot}), /*accept*/ false);

    PressAt({-4, 0, 0});
    DragTo({2.5f, 0, 0}, 10);
    Step(15);
    Release();
    const Vector3 dropped = piece.transform().position();
    EXPECT_EQ(CountLogged("PlayByIndex : 0"), 1);

    // The rotary shake: a 10 degree swing each way over 0.5 s while the piece stays put.
    float hi = 0, lo = 0;
    // At 60 frames a second 28 frames are about 0.47 s, just inside the half-second shake. More
    // frames would reach the glide and break the exact position check in the loop.
    for (int i = 0; i < 28; ++i) {
        Step();
        hi = std::max(hi, ZAngle(piece.transform()));
        lo = std::min(lo, ZAngle(piece.transform()));
        ASSERT_EQ(piece.transform().position(), dropped) << "frame " << i;
    }
    EXPECT_NEAR(hi, 10, 0.5f);
    EXPECT_NEAR(lo, -10, 0.5f);
    EXPECT_FALSE(engine.canShake);

    // Then the glide home; the shake's end has already started it.
    Step(40);
    EXPECT_LT(Vector3::Distance(piece.transform().position(), engine.startPosition), 0.1f);
    EXPECT_LT(std::fabs(ZAngle(piece.transform())), 1.0f);
    EXPECT_TRUE(engine.canShake);
    EXPECT_TRUE(placed.empty());

    // Refused again, and pressed again during that shake: the next refusal glides at once.
    PressAt(piece.transform().position());
    DragTo({2.5f, 0, 0}, 10);
    Step(15);
    Release();
    Step(10); // shaking
    // Picks the piece up a third of the way into its shake, to show that a running shake does not
    // block a new drag.
    PressAt(piece.transform().position());
    EXPECT_TRUE(engine.isDraging);
    DragTo({2.5f, 0, 0}, 5);
    Step(15);
    Release();
    const float x0 = piece.transform().position().x;
    Step(2);
    // A shake would hold the piece still, as the first half of the test showed. Moving more than
    // 0.3 units within two frames therefore means the glide began at once.
    EXPECT_LT(piece.transform().position().x, x0 - 0.3f)
        << "a shake requested while one ran should be dropped";
    Step(60);
    // The flag has to come back even though a request was dropped; otherwise the piece could not
    // shake again.
    EXPECT_TRUE(engine.canShake);
}

// From the drop point near (2.2, 0), P1 is about 1.02 away and P2 about 1.28, so both are within
// 3. By default the later entry P2 wins although it is farther; with distanceMin the nearer P1
// does.
TEST_F(DragTest, AtTheDropTheLaterPlaceInRangeIsTriedOrTheNearestWithDistanceMin) {
    struct Case {
        bool distanceMin;
        const char* expected;
    };
    for (Case c : {Case{false, "P2"}, Case{true, "P1"}}) {
        SCOPED_TRACE(c.distanceMin);
        placed.clear();
        auto& piece = Piece("Piece", {-4, 0, 0});
        Transform& p1 = Slot("P1", {2, -1, 0});
        Transform& p2 = Slot("P2", {3, -1, 0});
        // Opens the inherited distanceMin to the test and keeps the base constructors. Add returns
        // this type, which makes the setter reachable.
        struct Exposed : DrugebleObject {
            using DrugebleObject::DrugebleObject;
            void SetDistanceMin(bool on) { distanceMin = on; }
        };
        auto& engine = Add(std::make_unique<Exposed>(
            piece.transform(), piece.transform().position(), [](Transform&, Transform&) { return true; },
            PlacesOf({&p1, &p2}), 3.0f,
            [this](Transform& pl, Transform& p) {
                placed.push_back({pl.object().name, p.object().name});
            },
            owner));
        // Left on, the drag would already snap onto P1, the first accepted place, and the choice
        // made at the drop would not be tested.
        engine.onDrug = false; // no snap while dragging
        engine.SetDistanceMin(c.distanceMin);
        PressAt({-4, 0, 0});
        DragTo({2.2f, 0, 0}, 10);
        Step(20);
        Release();
        Step(90);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].first, c.expected);
        // The engine goes before its piece, so the owner does not tick it for a destroyed object.
        // The engine reference is invalid from here on.
        engines.clear();
        Destroy(piece);
        Step();
    }
}

// The piece is dropped right on the slot, so range is satisfied and the null acceptance callback
// alone decides. It must count as a refusal, with the piece back at its start and still usable.
TEST_F(DragTest, AMissingAcceptanceCallbackSendsThePieceHomeInsteadOfStrandingIt) {
    auto& piece = Piece("Roof", {-4, 0, 0});
    Transform& slot = Slot("Slot", {2, 0, 0});
    auto& engine = Add(std::make_unique<DrugebleObject>(piece.transform(), piece.transform().position(),
                                                        nullptr, PlacesOf({&slot}), 3.0f, nullptr, owner));
    PressAt({-4, 0, 0});
    DragTo({2, 0, 0}, 10);
    Step(20);
    Release();
    Step(60);
    EXPECT_LT(Vector3::Distance(piece.transform().position(), engine.startPosition), 0.1f);
    EXPECT_TRUE(engine.onStartPlace);
    EXPECT_TRUE(engine.active);
}

TEST_F(DragTest, WithoutAHostPlacementsAndReturnsAreJumps) {
    auto& piece = Piece("Hood", {-4, 0, 0});
    Transform& slot = Slot("Slot", {2, 0, 0});
    // The turned slot shows that a placement takes over the rotation as well as the position.
    slot.SetEulerAngles({0, 0, 30});
    struct Case {
        bool accept;
    };
    // The refused case runs first because both cases share one piece, and the jump back leaves it
    // at the start for the accepted one.
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.accept);
        // Drops the previous case's engine, which would otherwise react to the same press and
        // still refers to that case's own counter.
        engines.clear();
        auto& engine = Add(std::make_unique<DrugebleObject>(
            piece.transform(), Vector3(-4, 0, 0), [c](Transform&, Transform&) { return c.accept; },
            PlacesOf({&slot}), 3.0f,
            [this](Transform& pl, Transform& p) {
                placed.push_back({pl.object().name, p.object().name});
            },
            nullptr));
        int returned = 0;
        engine.moveBackAction = [&] { ++returned; };
        engine.onDrug = false;
        PressAt(piece.transform().position());
        DragTo({1.8f, 0, 0}, 10);
        Release();
        if (c.accept) {
            EXPECT_EQ(piece.transform().position(), slot.position());
            EXPECT_NEAR(piece.transform().eulerAngles().z, 30, 0.01f);
            EXPECT_EQ(placed.size(), 1u);
        } else {
            EXPECT_EQ(piece.transform().position(), Vector3(-4, 0, 0));
            EXPECT_EQ(returned, 1);
        }
    }
}

TEST_F(DragTest, AnOwnerMayDropTheEngineAndPieceInsideItsPlacementCallback) {
    // Without a host the placement runs inside the frame step, so the callback that ends the
    // piece (as the puzzle does) runs while the engine is still working.
    auto& piece = Piece("Bumper", {-4, 0, 0});
    Transform& slot = Slot("Slot", {1, 0, 0});
    int calls = 0;
    Add(std::make_unique<DrugebleObject>(
        piece.transform(), piece.transform().position(), [](Transform&, Transform&) { return true; },
        PlacesOf({&slot}), 3.0f,
        [&](Transform&, Transform& p) {
            ++calls;
            // The entry is reset, not erased, because the owner's loop may be walking the vector
            // at this moment. The engine is ended before its piece, and both go while the engine's
            // call is still running.
            engines.front().reset();
            Destroy(p.object());
        },
        nullptr));
    PressAt({-4, 0, 0});
    DragTo({1, 0, 0}, 10);
    Release();
    Step(5);
    // The release and the five frames after it must not place the piece a second time.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engines.front());
    EXPECT_FALSE(DrugebleObject::currentDruging());
}

TEST_F(DragTest, OnlyOnePieceMovesAtATimeAndAnyEndingFingerDropsIt) {
    TouchMode();
    auto& a = Piece("A", {-4, 0, 0});
    auto& b = Piece("B", {-4, -3, 0});
    // More than 3 units from anywhere the pieces go in this test, so no drag or drop here can end
    // in a placement.
    Transform& slot = Slot("Slot", {4, 3, 0});
    auto& ea = Engine(a, PlacesOf({&slot}));
    auto& eb = Engine(b, PlacesOf({&slot}));

    PressAt({-4, 0, 0}, 1);
    ASSERT_TRUE(ea.isDraging);
    PressAt({-4, -3, 0}, 2); // a second finger on the other piece is refused
    EXPECT_FALSE(eb.isDraging);
    DragTo({-2, -3, 0}, 5, 2);
    // Moving the refused finger must not carry B along, so its position is compared exactly.
    EXPECT_EQ(b.transform().position(), Vector3(-4, -3, 0));
    DragTo({-2, 0, 0}, 5, 1);
    EXPECT_GT(a.transform().position().x, -3.0f);

    // The second finger ends: that ends the drag of the first finger's piece too.
    Release(2);
    EXPECT_FALSE(ea.isDraging);
    EXPECT_TRUE(ea.moveingBack);
    EXPECT_FALSE(DrugebleObject::currentDruging());
    Release(1);
    Step(60);
    EXPECT_LT(Vector3::Distance(a.transform().position(), ea.startPosition), 0.1f);

    // Now the other piece may move.
    PressAt({-4, -3, 0}, 1);
    EXPECT_TRUE(eb.isDraging);
}

// The drag lock is shared by all engines. If it outlived its holder, no other piece with a
// collider could be picked up, so B is pressed after A's piece or engine has gone.
TEST_F(DragTest, APieceOrEngineGoneMidDragNoLongerHoldsTheLock) {
    enum class Gone { Piece, Engine };
    for (Gone gone : {Gone::Piece, Gone::Engine}) {
        SCOPED_TRACE(int(gone));
        engines.clear();
        auto& a = Piece("A", {-4, 0, 0});
        auto& b = Piece("B", {-4, -3, 0});
        Transform& slot = Slot("Slot", {4, 3, 0});
        // The returned reference is not kept because this engine may be reset below. It was added
        // first after the clear, so it is the front entry.
        Engine(a, PlacesOf({&slot}));
        auto& eb = Engine(b, PlacesOf({&slot}));
        PressAt({-4, 0, 0});
        DragTo({-3, 0, 0}, 3);
        ASSERT_TRUE(DrugebleObject::currentDruging());
        if (gone == Gone::Piece)
            Destroy(a);
        else
            engines.front().reset();
        Step();
        Release();
        Step(); // the other piece's engine is ticked through the release
        EXPECT_FALSE(DrugebleObject::currentDruging());
        PressAt({-4, -3, 0});
        EXPECT_TRUE(eb.isDraging);
        Release();
        Step(60);
        Destroy(b);
        // In the piece case A was already destroyed in the middle of the drag, so it must not be
        // destroyed again.
        if (gone == Gone::Engine) Destroy(a);
        Step();
    }
}

TEST_F(DragTest, APieceWithoutAColliderIsPressedByDistanceBouncesAndTakesOverTheLock) {
    TouchMode(); // a second finger
    auto& holder = Piece("Holder", {-4, 0, 0});
    auto& loose = Piece("Loose", {0, -3, 0}, /*withCollider*/ false);
    Transform& slot = Slot("Slot", {4, 3, 0});
    auto& eh = Engine(holder, PlacesOf({&slot}));
    auto& el = Engine(loose, PlacesOf({&slot}));
    EXPECT_FALSE(el.phisicsDetection);

    PressAt({-4, 0, 0}, 0);
    ASSERT_EQ(DrugebleObject::currentDruging().get(), &eh);
    // The point is offset by (0.6, -0.4), about 0.72 from the centre. That is within the detection
    // distance but outside the 1 x 1 sprite, whose half width is 0.5.
    Input::Get().Press(ScreenOf({0.6f, -3.4f, 0}), 1); // within detectionsize 1 of its centre
    Step();
    EXPECT_EQ(CountLogged("D"), 2); // both fingers' presses reach the distance test
    EXPECT_TRUE(el.isDraging) << "the distance path ignores the lock";
    EXPECT_EQ(DrugebleObject::currentDruging().get(), &el);
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
        Step();
        // The bounce is passing, so the largest scale over twenty frames is kept instead of one
        // reading at a guessed moment.
        peak = std::max(peak, loose.transform().localScale().x);
    }
    EXPECT_NEAR(peak, 1.2f, 0.05f);
}

TEST_F(DragTest, APressThatMissesEveryPieceChangesNothingButTheRestingFlag) {
    auto& piece = Piece("Piece", {-4, 0, 0});
    Transform& slot = Slot("Slot", {4, 3, 0});
    auto& engine = Engine(piece, PlacesOf({&slot}));
    PressAt({0, 0, 0});
    EXPECT_FALSE(engine.isDraging);
    // The flag turns false although the piece has not moved, so false does not prove that a piece
    // is away from its start.
    EXPECT_FALSE(engine.onStartPlace);
    EXPECT_FALSE(DrugebleObject::currentDruging());
    DragTo({2, 0, 0}, 5);
    EXPECT_EQ(piece.transform().position(), Vector3(-4, 0, 0));
}

} // namespace
