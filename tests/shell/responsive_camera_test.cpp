/*
 * Pins down how a camera's orthographic size follows the screen's shape under three rules, a zoom
 * factor and screen sizes at the extremes. Tests build their camera through Make, which keeps a
 * pointer to it in the fixture, then change the screen or a field and step the host so the
 * component recomputes. The last test reads that size back to check how a sprite is scaled against
 * it.
 */
#include "platform/render/Screen.h"
#include "shell/ResponsiveCamera.h"
#include "tests/support/HostFixture.h"

using namespace host;
using ResponsiveCamera::CameraAspect;

namespace {

class CameraAspectTest : public vroomtest::HostTest {
protected:
    CameraAspect& Make(CameraAspect::CameraRespons rule, float viewSize = 10) {
        auto& o = SceneObject::Create("Main Camera");
        o.tag = "MainCamera";
        camera = &o.AddComponent<Camera>();
        o.SetActive(false); // author first, then let it wake
        auto& aspect = o.AddComponent<CameraAspect>();
        aspect.cameraRespons = rule;
        aspect.SetViewSize(viewSize);
        aspect.camera = *camera;
        o.SetActive(true);
        return aspect;
    }
    // Belongs to the object of the latest Make call and is usable only until that object is
    // destroyed.
    Camera* camera = nullptr;
};

TEST_F(CameraAspectTest, TheThreeRulesAgainstTheReferenceScreen) {
    using R = CameraAspect::CameraRespons;
    // The aspect is width over height. At 1920 x 1080 ScaleBoth gives 1.7778, the aspect itself;
    // at 2048 x 1536 (1.3333) it gives 1.5556, halfway between the two. ScreenRatio moves the
    // other way by the same amount: 0.5 + 0.2222 = 0.7222.
    struct Case {
        int w, h;
        R rule;
        float scale;
    } cases[] = {
        {1920, 1080, R::TargetRatio, 0.623f},  {1920, 1080, R::ScreenRatio, 0.5f},
        {1920, 1080, R::ScaleBoth, 1.7778f},   {2048, 1536, R::TargetRatio, 0.6641f},
        {2048, 1536, R::ScreenRatio, 0.7222f}, {2048, 1536, R::ScaleBoth, 1.5556f},
        {2400, 1200, R::TargetRatio, 0.6094f}, {2400, 1200, R::ScreenRatio, 0.3889f},
        {2400, 1200, R::ScaleBoth, 1.8889f},
    };
    for (auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        auto& a = Make(c.rule);
        EXPECT_NEAR(a.viewScale(), c.scale, 1e-3) << c.w << "x" << c.h << " rule " << int(c.rule);
        // The view size of 10 multiplies the scale, so the tolerance is ten times wider too.
        EXPECT_NEAR(camera->orthographicSize, c.scale * 10, 1e-2);
        // The step completes the removal, so the next case starts with one main camera.
        Destroy(a.object());
        Step();
    }
}

TEST_F(CameraAspectTest, ZoomAppliesNextFrameOrAtOnceWhenForced) {
    auto& a = Make(CameraAspect::CameraRespons::ScaleBoth);
    float size = camera->orthographicSize;
    a.zoomFactor = 0.5f;
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
    a.ForceUpdate();
    // Zoom divides the size: 0.5 doubles it.
    EXPECT_FLOAT_EQ(camera->orthographicSize, size * 2);
    a.zoomFactor = 1;
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
}

TEST_F(CameraAspectTest, TheEventFiresOncePerFrameUnlessStopped) {
    auto& a = Make(CameraAspect::CameraRespons::TargetRatio);
    int raised = 0;
    a.OnCameraScaleUpdate.Add([&] { ++raised; });
    Step(); // start step and frame step both recompute
    raised = 0;
    Step(3);
    EXPECT_EQ(raised, 3);
    a.stopUpdate = true;
    Step(2);
    EXPECT_EQ(raised, 3);
}

TEST_F(CameraAspectTest, DegenerateScreensKeepAUsableSize) {
    auto& a = Make(CameraAspect::CameraRespons::ScreenRatio);
    float good = camera->orthographicSize;
    struct Case {
        int w, h;
    } screens[] = {{1, 1}, {10000, 100}, {0, 0}};
    // The last case, 0 x 0, has no aspect to divide out, yet the size must stay positive and
    // finite.
    for (auto s : screens) {
        Screen::SetSize(s.w, s.h);
        Step();
        EXPECT_GT(camera->orthographicSize, 0) << s.w << "x" << s.h;
        EXPECT_TRUE(std::isfinite(camera->orthographicSize));
    }
    Screen::SetSize(1920, 1080);
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, good);
    (void)a;
}

} // namespace

namespace {

TEST_F(CameraAspectTest, PlaceScaleRnedererSizesBySpriteWidthAndCamera) {
    Make(CameraAspect::CameraRespons::ScaleBoth, 10); // orthographic size 17.78
    auto& o = SceneObject::Create("score");
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = MakeSprite("star", {2, 1});
    CameraAspect::PlaceScaleRnederer(o.transform(), r, 4);
    // Wanted width 4 over sprite width 2 is 2; divided by 17.78 that is about 0.1125.
    float expected = (4.0f / 2.0f) / camera->orthographicSize;
    EXPECT_NEAR(o.transform().localScale().x, expected, 1e-5);
    EXPECT_NEAR(o.transform().localScale().z, expected, 1e-5);
}

} // namespace
