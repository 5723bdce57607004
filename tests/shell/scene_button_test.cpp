/*
 * Drives world-space buttons with simulated taps and counts what their handlers do. Boxes with a
 * sprite and usually a collider stand before one fixed camera; a step gives a new button its first
 * frame, and a tap is then matched against colliders at that world point. The tests cover
 * overlapping boxes, price locks that swap a button's handlers for a payment request, and a menu
 * that puts buttons on its items to load scenes. The last two use a separate button class that
 * animates before it raises its event.
 */
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "shell/SceneButton.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// A camera at the origin (5 units up and down, 1920 x 1080) and boxes to press.
class SceneButtonTest : public vroomtest::HostTest {
protected:
    // The base set-up comes first, since the camera object needs a running host to be created in.
    void SetUp() override {
        HostTest::SetUp();
        SceneObject& cam = SceneObject::Create("Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().orthographicSize = 5;
    }
    // Boxes are 2 x 2 around their position, so one at x = 2 takes taps from x = 1 to 3. Without a
    // collider the box is drawn but cannot be hit.
    SceneObject& Box(const std::string& name, Vector3 at, bool withCollider = true) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<SpriteRenderer>().sprite = MakeSprite(name, {2, 2});
        if (withCollider) o.AddComponent<BoxCollider>().size = {2, 2};
        return o;
    }
};

TEST_F(SceneButtonTest, APressOnItsColliderRunsEveryHandlerInOrderAndOnlyThere) {
    SceneObject& o = Box("Button", {2, 0, 0});
    auto& b = o.AddComponent<SceneButton>();
    std::vector<int> calls;
    b.OnClick.Add([&] { calls.push_back(1); });
    b.OnClick.Add([&] { calls.push_back(2); });
    // Press detection is switched on in the button's first frame, so a tap before this step would
    // not count.
    Step();
    EXPECT_TRUE(b.phisicsDetect);
    TapWorld({2.5f, 0.5f, 0});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    TapWorld({-2, 0, 0}); // beside it
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SceneButtonTest, AColliderTheTestReturnsFirstTakesThePress) {
    SceneObject& cover = Box("Cover", {0, 0, 0}); // made first: the point test answers it
    SceneObject& o = Box("Button", {0.5f, 0, 0});
    int clicks = 0;
    o.AddComponent<SceneButton>().OnClick.Add([&] { ++clicks; });
    int coverClicks = 0;
    cover.AddComponent<SceneButton>().OnClick.Add([&] { ++coverClicks; });
    Step();
    // The cover spans x from -1 to 1 and the button from -0.5 to 1.5: 0.4 lies in both, 1.3 only
    // in the button.
    TapWorld({0.4f, 0, 0}); // inside both
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(coverClicks, 1);
    TapWorld({1.3f, 0, 0}); // only the button
    EXPECT_EQ(clicks, 1);
}

// What lies under a button without being one (a road's trigger zone, a picture with a box,
// a button switched off) was made first, yet the tap goes to the button drawn over it.
TEST_F(SceneButtonTest, ACollidersOfNoButtonMadeFirstNeverTakeItsPress) {
    enum class Cover { Trigger, Box, DisabledButton };
    for (Cover kind : {Cover::Trigger, Cover::Box, Cover::DisabledButton}) {
        SCOPED_TRACE(int(kind));
        SceneObject& cover = Box("Cover", {0, 0, 0});
        int coverClicks = 0;
        if (kind == Cover::Trigger) cover.GetComponent<BoxCollider>()->isTrigger = true;
        if (kind == Cover::DisabledButton) {
            auto& off = cover.AddComponent<SceneButton>();
            off.OnClick.Add([&] { ++coverClicks; });
            off.SetEnabled(false);
        }
        SceneObject& o = Box("Button", {0.5f, 0, 0});
        int clicks = 0;
        o.AddComponent<SceneButton>().OnClick.Add([&] { ++clicks; });
        Step();
        // Proves the setup still bites: the plain point test answers the cover, so a click on the
        // button can only come from looking past it.
        ASSERT_EQ(Physics::OverlapPoint({0.4f, 0}), cover.GetComponent<Collider>());
        TapWorld({0.4f, 0, 0});
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(coverClicks, 0);
        // Both boxes must be gone before the next kind is built at the same place, or the old ones
        // would take part in its point test.
        Destroy(cover);
        Destroy(o);
        Step();
    }
}

TEST_F(SceneButtonTest, AButtonWithoutAColliderBeforeItsFirstFrameNeverClicks) {
    SceneObject& o = Box("Button", {0, 0, 0}, false);
    auto& b = o.AddComponent<SceneButton>();
    int clicks = 0;
    b.OnClick.Add([&] { ++clicks; });
    Step();
    // Too late on purpose: the first frame has already passed without a collider.
    o.AddComponent<BoxCollider>().size = {2, 2};
    TapWorld({0, 0, 0});
    TapWorld({0, 0, 0});
    EXPECT_TRUE(b.collider); // found again, but presses stay untested
    EXPECT_FALSE(b.phisicsDetect);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SceneButtonTest, APriceLockRoutesTheNextPressToTheUnlockUntilItRestores) {
    SceneObject& o = Box("Tool", {0, 0, 0});
    auto& b = o.AddComponent<SceneButton>();
    int first = 0, second = 0, asked = 0;
    b.OnClick.Add([&] { ++first; });
    b.OnClick.Add([&] { ++second; });
    SceneButton::Restore restore;
    // Lock puts the existing handlers aside and leaves the asking one in their place. The restore
    // it is handed brings them back, so whoever takes the payment decides when the button works
    // again.
    b.Lock(
        [&](SceneButton::Restore r) {
            ++asked;
            // Keeps the restore without calling it, which is how an unpaid lock looks to the
            // button.
            restore = r;
        },
        7);
    EXPECT_EQ(b.cost, 7);
    Step();
    TapWorld({0, 0, 0});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(first + second, 0);
    TapWorld({0, 0, 0}); // not paid: asks again
    EXPECT_EQ(asked, 2);
    b.OnClick.Add([&] { ++first; }); // added while locked: dropped by the restore
    ASSERT_TRUE(restore);
    restore();
    TapWorld({0, 0, 0});
    // One call, not two: the handler added under the lock would have raised this to 2.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(asked, 2);
    // Had it added the saved handlers a second time, the next tap would bring first to 3 instead
    // of 2.
    restore(); // a stale restore changes nothing
    TapWorld({0, 0, 0});
    EXPECT_EQ(first, 2);
}

TEST_F(SceneButtonTest, LockingTwiceBeforePayingAsksForOnePriceOnly) {
    SceneObject& o = Box("Tool", {0, 0, 0});
    auto& b = o.AddComponent<SceneButton>();
    int used = 0, paid = 0;
    b.OnClick.Add([&] { ++used; });
    // Pays at once, so the restore runs inside the very press that asked. That press must still
    // not reach the tool, hence used stays 0 after the first tap.
    auto pay = [&](SceneButton::Restore r) {
        ++paid;
        r();
    };
    b.Lock(pay, 3);
    // The second lock takes over from the first instead of wrapping it. Were it to save the first
    // lock's handler as the one to restore, the next tap would ask again and paid would reach 2.
    b.Lock(pay, 5);
    EXPECT_EQ(b.cost, 5);
    Step();
    TapWorld({0, 0, 0});
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(used, 0);
    TapWorld({0, 0, 0}); // paid once: the tool works
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(used, 1);
}

TEST_F(SceneButtonTest, TheSceneItemMenuOpensOneSceneForOneTapAndOnlyWhileActive) {
    int loads = 0;
    host().scenes().Register(7, "Seven", [&](Scene&) { ++loads; });
    host().scenes().Register(8, "Eight", [&](Scene&) { ++loads; });
    SceneObject& a = Box("A", {-3, 0, 0});
    SceneObject& c = Box("B", {3, 0, 0});
    SceneObject& m = SceneObject::Create("Menu");
    auto& menu = m.AddComponent<MainManu>();
    // Each item pairs a transform with the number of the scene its tap loads; the menu adds the
    // buttons itself.
    menu.menuIteams = {{a.transform(), 7}, {c.transform(), 8}};
    Step();
    EXPECT_NEAR(a.transform().localScale().x, 0.01f, 0.02f); // pops in
    StepSeconds(0.4f);
    EXPECT_NEAR(a.transform().localScale().x, 1.0f, 1e-4);

    // An inactive menu ignores the tap but keeps its buttons, so the same tap works once it is
    // active again.
    menu.menuActive = false;
    TapWorld({3, 0, 0});
    Step(2);
    EXPECT_EQ(loads, 0);
    EXPECT_NE(c.GetComponent<SceneButton>(), nullptr);

    menu.menuActive = true;
    TapWorld({3, 0, 0});
    Step(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(host().scenes().ActiveNumber(), 8);
}

TEST_F(SceneButtonTest, TheButtonsGoWithTheFirstTapSoASecondOpensNothing) {
    int loads = 0;
    host().scenes().Register(9, "Nine", [&](Scene&) { ++loads; });
    SceneObject& a = Box("A", {0, 0, 0});
    SceneObject& m = SceneObject::Create("Menu");
    // Menu and box both outlive the scene change, so a missing button is the menu's doing and not
    // a result of the unload.
    m.KeepAcrossScenes();
    a.KeepAcrossScenes();
    m.AddComponent<MainManu>().menuIteams = {{a.transform(), 9}};
    Step();
    PressWorld({0, 0, 0});
    // Checked before the release and before any step: the button goes within the press itself.
    EXPECT_EQ(a.GetComponent<SceneButton>(), nullptr);
    Input::Get().Release();
    Step(3);
    EXPECT_EQ(loads, 1);
}

// --- the airport's world button ---------------------------------------------------------

TEST_F(SceneButtonTest, TheAirportButtonPulsesThenRaisesItsEventOncePerPress) {
    SceneObject& o = Box("Play", {0, 0, 0});
    auto& b = o.AddComponent<Airplane::SceneButton>();
    int pressed = 0;
    b.myPressEvent.Add([&] { ++pressed; });
    Step();
    TapWorld({0, 0, 0});
    // Two frames are too few for the pulse to end, so the count is still 0 while the scale is
    // already above 1.
    Step(2);
    EXPECT_EQ(pressed, 0); // after the pulse, not at once
    EXPECT_GT(o.transform().localScale().x, 1.0f);
    TapWorld({0, 0, 0}); // a second tap during the pulse
    StepSeconds(0.6f);
    EXPECT_EQ(pressed, 1);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);

    // Turned off, a button ignores the tap altogether, and the count stays at 1 even after a full
    // pulse time.
    b.turnOff = true;
    TapWorld({0, 0, 0});
    StepSeconds(0.6f);
    EXPECT_EQ(pressed, 1);
}

TEST_F(SceneButtonTest, TheAirportButtonInPressModeShowsItsPressedPictureMeanwhile) {
    SceneObject& o = Box("Scan", {0, 0, 0});
    Sprite normal = o.GetComponent<SpriteRenderer>()->sprite;
    auto& b = o.AddComponent<Airplane::SceneButton>();
    // In this mode the button shrinks instead of growing and swaps its sprite until the event is
    // raised.
    b.button = true;
    b.spriteClick = MakeSprite("Pressed", {2, 2});
    int pressed = 0;
    b.myPressEvent.Add([&] { ++pressed; });
    Step();
    TapWorld({0, 0, 0});
    Step(2);
    EXPECT_EQ(o.GetComponent<SpriteRenderer>()->sprite, b.spriteClick);
    EXPECT_LT(o.transform().localScale().x, 1.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(o.GetComponent<SpriteRenderer>()->sprite, normal);

    // Hidden during its pulse, it takes presses again once shown.
    TapWorld({0, 0, 0});
    o.SetActive(false);
    Step();
    o.SetActive(true);
    Step();
    TapWorld({0, 0, 0});
    StepSeconds(0.5f);
    // One from the first press and one from the last; the press cut short by hiding raises
    // nothing.
    EXPECT_EQ(pressed, 2);
}

} // namespace
