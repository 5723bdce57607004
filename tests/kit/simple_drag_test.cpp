/*
 * Drives drag helpers with simulated mouse and touch input and checks where the dragged object
 * ends up and which callbacks fire. The helpers are not components, so an owner component updates
 * them in creation order once a frame. They share one static slot, simpleDrugElement, which holds
 * the helper that is dragging; while it is taken, neither a press nor StartDrug starts another
 * drag. Release, cancel, Deactivate or the loss of the object or helper frees the slot, and the
 * callbacks write to one event list that shows their order.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/drag/SimpleDrug.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/System.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// A camera 10 units high on the origin and an owner that ticks every drag helper once a frame
// (after `beforeTick`, which stands in for the owner's own press handling).
class SimpleDragTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Garage");
        AddMainCamera();
        auto& owner = SceneObject::Create("Owner").AddComponent<EmptyMono>();
        owner.update.Add([this] {
            if (beforeTick) beforeTick();
            // Looping by reference keeps ownership in the vector, and the null check is needed
            // because one test resets an entry in place.
            for (auto& h : helpers)
                if (h) h->Update();
        });
    }

    // A sticker: a 2 x 1 sprite at depth 2, without a collider of its own.
    SceneObject& Sticker(const std::string& name, Vector3 at) {
        auto& o = SceneObject::Create(name);
        o.transform().SetLocalPosition(at);
        o.AddComponent<SpriteRenderer>().sprite = MakeSprite(name, {2, 1});
        return o;
    }
    // The returned reference stays valid while the vector grows, since growth moves the pointers
    // and not the helpers. The callbacks hold the object by reference and read its name when they
    // fire, so they must not run after the object is gone.
    template <class H = SimpleDrug> H& Helper(SceneObject& o) {
        auto h = std::make_unique<H>(o.transform());
        H& ref = *h;
        ref.drugStartAction = [this, &o] { events.push_back("start " + o.name); };
        ref.OnDrugDone = [this, &o] { events.push_back("done " + o.name); };
        helpers.push_back(std::move(h));
        return ref;
    }
    static void ExpectAt(const Transform& t, Vector3 p) {
        EXPECT_NEAR(t.position().x, p.x, 1e-3f);
        EXPECT_NEAR(t.position().y, p.y, 1e-3f);
        EXPECT_NEAR(t.position().z, p.z, 1e-3f);
    }

    std::function<void()> beforeTick;
    std::vector<std::unique_ptr<SimpleDrug>> helpers;
    std::vector<std::string> events;
};

TEST_F(SimpleDragTest, WithTheMouseTheObjectSitsOnThePointerAndReportsStartAndEnd) {
    auto& s = Sticker("Star", {1, 1, 2});
    auto& h = Helper(s);
    // The box added for it covers the sprite, not a default unit square.
    PressWorld({1.8f, 1.2f, 0});
    ASSERT_TRUE(h.isDruging());
    EXPECT_EQ(SimpleDrug::simpleDrugElement().get(), &h);
    MoveToWorld({3, 2, 0});
    ExpectAt(s.transform(), {3, 2, 0}); // no offset, no easing, depth 0
    MoveToWorld({-2, -1, 0});
    ExpectAt(s.transform(), {-2, -1, 0});
    Release();
    EXPECT_FALSE(h.isDruging());
    EXPECT_FALSE(SimpleDrug::simpleDrugElement());
    EXPECT_EQ(events, (std::vector<std::string>{"start Star", "done Star"}));
    PressWorld({5, 4, 0}); // beside it: nothing
    EXPECT_FALSE(h.isDruging());
}

TEST_F(SimpleDragTest, OnADeviceOnlyTheFirstTouchDrivesTheDragKeepingOffsetAndDepth) {
    // Selects the touch behaviour before the press: here the object keeps its grab offset and
    // depth, where the mouse drag above snaps it to the pointer at depth 0.
    System::Get().platform = Platform::Android;
    auto& s = Sticker("Tyre", {1, 1, 2});
    auto& h = Helper(s);
    PressWorld({1.5f, 1, 0}, 1);
    ASSERT_TRUE(h.isDruging());
    EXPECT_EQ(h.fingerID, 1);
    MoveToWorld({3, 2, 0}, 1);
    // Grabbed at (1.5, 1) with its centre at (1, 1), the object trails the finger by 0.5 in x:
    // finger 3 gives 2.5, and z stays 2.
    ExpectAt(s.transform(), {2.5f, 2, 2});
    Step(5); // a resting finger leaves it where it is
    ExpectAt(s.transform(), {2.5f, 2, 2});

    PressWorld({-3, -3, 0}, 2);
    MoveToWorld({-4, 0, 0}, 2);
    ExpectAt(s.transform(), {2.5f, 2, 2});
    Release(2);
    EXPECT_TRUE(h.isDruging()) << "another finger's release ends nothing";
    MoveToWorld({0, 0, 0}, 1);
    ExpectAt(s.transform(), {-0.5f, 0, 2});
    Release(1);
    EXPECT_FALSE(h.isDruging());
    // No finger owns the drag any more; -1 can't be mistaken for a real finger such as 1 or 2.
    EXPECT_EQ(h.fingerID, -1);
    EXPECT_EQ(events, (std::vector<std::string>{"start Tyre", "done Tyre"}));
}

TEST_F(SimpleDragTest, OnADeviceACancelledTouchEndsTheDragAndFreesTheSlot) {
    System::Get().platform = Platform::Android;
    auto& a = Helper(Sticker("A", {0, 0, 0}));
    auto& b = Helper(Sticker("B", {4, 0, 0}));
    PressWorld({0, 0, 0}, 1);
    ASSERT_TRUE(a.isDruging());
    Input::Get().Cancel(1);
    // The helper notices the cancel when the owner ticks it, so a frame has to pass first.
    Step();
    EXPECT_FALSE(a.isDruging());
    EXPECT_FALSE(SimpleDrug::simpleDrugElement());
    PressWorld({4, 0, 0}, 2);
    EXPECT_TRUE(b.isDruging()) << "the next drag starts";
}

TEST_F(SimpleDragTest, OneHelperDragsAtATimeAlsoWhenItsDragWasStartedByCode) {
    auto& made = Sticker("New", {0, 0, 0});
    auto& other = Sticker("Old", {3, 0, 0});
    auto& fresh = Helper(made);
    auto& old = Helper(other);
    // The owner makes a sticker at the press and starts its drag in the same frame in which
    // the press also lands on another sticker.
    beforeTick = [&] {
        // Runs before the helpers are ticked, so `fresh` already holds the slot when `old` sees
        // the same press.
        if (Input::GetMouseButtonDown(0)) fresh.StartDrug();
    };
    PressWorld({3, 0, 0});
    EXPECT_TRUE(fresh.isDruging());
    EXPECT_FALSE(old.isDruging());
    old.StartDrug();
    EXPECT_FALSE(old.isDruging());
    MoveToWorld({1, 1, 0});
    ExpectAt(made.transform(), {1, 1, 0});
    ExpectAt(other.transform(), {3, 0, 0});
    Release();
    // Left in place, the hook would start `fresh` again on the next press and `old` would be
    // refused once more.
    beforeTick = nullptr;
    PressWorld({3, 0, 0});
    EXPECT_TRUE(old.isDruging());
    // `old` was refused twice, by the press and by StartDrug, and neither attempt reported a
    // start.
    EXPECT_EQ(events, (std::vector<std::string>{"start New", "done New", "start Old"}));
}

TEST_F(SimpleDragTest, AHolderThatIsGoneOrSwitchedOffMidDragNoLongerBlocksTheOthers) {
    enum class Gone { Object, Helper, Deactivated };
    for (Gone gone : {Gone::Object, Gone::Helper, Gone::Deactivated}) {
        SCOPED_TRACE(int(gone));
        // Drops the helpers of the previous round, whose objects are destroyed, before new ones
        // are added; it also makes front() the helper of A.
        helpers.clear();
        events.clear();
        auto& a = Sticker("A", {-3, 0, 0});
        auto& b = Sticker("B", {3, 0, 0});
        auto& ha = Helper(a);
        auto& hb = Helper(b);
        PressWorld({-3, 0, 0});
        ASSERT_TRUE(ha.isDruging());
        switch (gone) {
        case Gone::Object:
            Destroy(a);
            break;
        case Gone::Helper:
            // Leaves a null entry that the tick loop skips. `ha` dangles from here on and must not
            // be used again in this round.
            helpers.front().reset();
            break;
        case Gone::Deactivated:
            ha.Deactivate();
            break;
        }
        Release();
        EXPECT_FALSE(SimpleDrug::simpleDrugElement());
        PressWorld({3, 0, 0});
        EXPECT_TRUE(hb.isDruging());
        Release();
        // In none of the three rounds does A report that it is done: a drag cut short ends
        // silently.
        EXPECT_EQ(events, (std::vector<std::string>{"start A", "start B", "done B"}));
        // In the Object round A has already been destroyed, so its reference must not be used a
        // second time.
        if (gone != Gone::Object) Destroy(a);
        Destroy(b);
        Step();
    }
}

TEST_F(SimpleDragTest, AfterDeactivateNeitherPressesNorReleasesReachTheOwner) {
    auto& s = Sticker("S", {0, 0, 0});
    auto& h = Helper(s);
    h.Deactivate();
    PressWorld({0, 0, 0});
    MoveToWorld({2, 2, 0});
    Release();
    EXPECT_TRUE(events.empty());
    ExpectAt(s.transform(), {0, 0, 0});
    EXPECT_FALSE(h.active());
}

// A shapes piece: the base release first, then the judgement, then it switches itself off.
class ShapePiece : public SimpleDrug {
public:
    using SimpleDrug::SimpleDrug;
    Vector3 home{4, 0, 0};
    bool placed = false;

protected:
    void OnInputUp() override {
        SimpleDrug::OnInputUp();
        // A drop at (2, 0) is 2 units from home and stays where it fell; one at (3.6, 0.3) is 0.5
        // away and snaps.
        if (Vector3::Distance(transform->position(), home) < 1) {
            transform->SetPosition(home);
            placed = true;
            Deactivate();
        }
    }
};

TEST_F(SimpleDragTest, ASubclassChangesTheReleaseAndIsDoneAfterItsPlacement) {
    auto& s = Sticker("Square", {0, 0, 0});
    auto& piece = Helper<ShapePiece>(s);
    PressWorld({0, 0, 0});
    MoveToWorld({2, 0, 0});
    Release();
    EXPECT_FALSE(piece.placed);
    PressWorld({2, 0, 0});
    MoveToWorld({3.6f, 0.3f, 0});
    Release();
    EXPECT_TRUE(piece.placed);
    ExpectAt(s.transform(), {4, 0, 0});
    EXPECT_FALSE(SimpleDrug::simpleDrugElement());
    PressWorld({4, 0, 0});
    EXPECT_FALSE(piece.isDruging());
    // Two full drags give two starts and two dones, so switching off inside the release does not
    // swallow the last done. The press after the placement adds nothing.
    EXPECT_EQ(events.size(), 4u);
}

} // namespace
