/*
 * Feeds touches and keys into the input state and steps the host to see them become per-frame
 * phases, then checks how an orthographic camera converts between pixels and world units. Queued
 * events take effect at the next Step, so the checks read the state that the step before them
 * made.
 */
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

using InputTest = vroomtest::HostTest;

TEST_F(InputTest, APressMovesAndEndsOverFramesAndDrivesTheMouse) {
    auto& in = Input::Get();
    in.Press({100, 200});
    EXPECT_EQ(Input::touchCount(), 0); // takes effect at the next input read
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    Step();
    // With nothing new queued, a finger that is still down turns Stationary, and its button no
    // longer counts as newly down.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    in.Move({110, 190});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -10}));
    in.Release();
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Both events are queued before a single step, yet they are spread over two frames: the first
// shows the button going down, the second shows it going up.
TEST_F(InputTest, ATapWithinOneFrameIsStillSeenAsPressThenRelease) {
    auto& in = Input::Get();
    in.Press({5, 5});
    in.Release();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TwoFingersAndKeys) {
    auto& in = Input::Get();
    in.Press({1, 1}, 0);
    in.Press({2, 2}, 3);
    in.PressKey("K");
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    // The index counts the current touches and is not a finger id: finger 3 is the second touch
    // here.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_TRUE(Input::GetKeyDown("K"));
    EXPECT_FALSE(Input::GetKeyDown("X"));
    Step();
    EXPECT_FALSE(Input::GetKeyDown("K"));
    EXPECT_TRUE(Input::GetKey("K"));
    in.ReleaseKey("K");
    in.Cancel(3);
    Step();
    EXPECT_TRUE(Input::GetKeyUp("K"));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButton(0)); // the first finger is still down
}

TEST_F(InputTest, OrthographicCameraMapsScreenToWorldAndBack) {
    Screen::SetSize(1600, 800);
    auto& o = SceneObject::Create("cam");
    o.tag = "MainCamera";
    auto& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 5;
    o.transform().SetLocalPosition({10, 2, -10});
    EXPECT_EQ(Camera::main(), &cam);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    // 800 pixels cover 10 units, so a unit is 80 pixels. Pixel (0, 0) lies 10 units left of and 5
    // below the camera at (10, 2), giving (0, -3). The screen z is a depth added to the camera's
    // z: -10 + 10 = 0.
    struct Case {
        Vector3 screen, world;
    } cases[] = {{{800, 400, 0}, {10, 2, -10}}, {{0, 0, 0}, {0, -3, -10}}, {{1600, 800, 10}, {20, 7, 0}}};
    for (auto& c : cases) {
        Vector3 w = cam.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vector3 back = cam.WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
