#include "platform/animation/Skeleton.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SplineShape.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// 320 x 180 pixels over 10 world units of height: 18 pixels a unit, the origin at (160, 90).
class EffectsDrawingTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Screen::SetSize(320, 180);
        camera = &AddMainCamera();
        camera->backgroundColor = Color::blue();
        Graphics::Get();
    }
    static Color32 At(Vector2 world) {
        return Graphics::Get().PixelAt(160 + int(std::lround(world.x * 18)),
                                       90 + int(std::lround(world.y * 18)));
    }
    SpriteRenderer& Box(Vector3 at, Vector2 size, Color c, const char* layer, int order) {
        auto& o = SceneObject::Create("box");
        o.transform().SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = MakeSprite("box", size);
        r.color = c;
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    }
    Camera* camera = nullptr;
};

bool Near(Color32 a, Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
const Color32 kBlue{0, 0, 255, 255};

TEST_F(EffectsDrawingTest, ParticlesShowAsDotsInTheirColourAndSizeByTheirSortingLayer) {
    Box({0, 0, 0}, {4, 4}, Color::green(), "Default", 100);
    auto& o = SceneObject::Create("sparks");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnStart = false;
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.startSize = 1;
    ps.sizeOverLifetime = 3;
    ps.sortingLayerName = "Prize"; // over the whole Default layer, whatever the order
    ps.Emit(1, {0, 0, 0}, Color::red());
    ps.Emit(1, {4, 0, 0}, Color::white());
    Step();
    EXPECT_TRUE(Near(At({0, 0}), Color32(Color::red())));
    EXPECT_TRUE(Near(At({4, 0}), Color32(Color::white())));
    EXPECT_TRUE(Near(At({4, 1.2f}), kBlue)); // a dot of about one unit across, not a square
    EXPECT_TRUE(Near(At({0, 1.5f}), Color32(Color::green())));

    StepSeconds(5); // halfway through its life: twice as big
    EXPECT_TRUE(Near(At({4, 0.5f}), Color32(Color::white())));

    ps.sortingLayerName = "Default";
    ps.sortingOrder = 99; // under the box now
    Step();
    EXPECT_TRUE(Near(At({0, 0}), Color32(Color::green())));
    EXPECT_TRUE(Near(At({4, 0}), Color32(Color::white())));
}

std::shared_ptr<SkeletonData> ArmFigure() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "figure";
    data->animations = {{"wave", 1.0f}};
    data->bones = {"body", "arm"};
    data->boneTree = {{"body", "", {0, 0}, 0}, {"arm", "body", {2, 0}, 0}};
    data->attachments = {{"body", MakeSprite("body", {1, 1}, Color::green()), {}, 0},
                         {"arm", MakeSprite("hand", {1, 1}, Color::red()), {1, 0}, 0}};
    // The arm turns up a quarter turn over the first half second, then back.
    data->keys["wave"] = {{"arm", 0, 0, {}}, {"arm", 0.5f, 90, {}}, {"arm", 1.0f, 0, {}}};
    return data;
}

TEST_F(EffectsDrawingTest, SkeletonAttachmentsAreDrawnOnTheirPosedBones) {
    auto& o = SceneObject::Create("figure");
    o.transform().SetLocalPosition({-2, -1, 0});
    auto& skeleton = o.AddComponent<Skeleton>();
    skeleton.data = ArmFigure();
    skeleton.startingAnimation = "wave";

    // Not drawn before it is posed; "update now" poses it before its first frame.
    EXPECT_TRUE(Near(Graphics::RenderCamera(*camera)->GetPixel(160 - 18, 90 - 9), kBlue));
    skeleton.UpdateNow();
    Texture first = Graphics::RenderCamera(*camera);
    EXPECT_TRUE(Near(first->GetPixel(160 - 36, 90 - 18), Color32(Color::green()))); // body at the origin
    EXPECT_TRUE(
        Near(first->GetPixel(160 + 18, 90 - 18), Color32(Color::red()))); // hand one unit past the arm bone

    StepSeconds(0.5f); // the arm now points up: the hand sits above the arm bone
    Vector3 hand = skeleton.BoneWorldPoint("arm", {1, 0});
    EXPECT_NEAR(hand.x, 0, 0.1f);
    EXPECT_NEAR(hand.y, 0, 0.1f);
    EXPECT_TRUE(Near(At({0, 0}), Color32(Color::red())));
    EXPECT_TRUE(Near(At({1, -1}), kBlue));

    skeleton.sortingLayerName = "Prize";
    Box({-2, -1, 0}, {3, 3}, Color::white(), "Default", 50);
    Step();
    EXPECT_TRUE(Near(At({-2, -1}), Color32(Color::green())));
}

TEST_F(EffectsDrawingTest, TrailsLeaveAFadingRibbonBehindAMovingObject) {
    auto& o = SceneObject::Create("plane");
    o.transform().SetLocalPosition({-6, 0, 0});
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.startWidth = 1;
    trail.endWidth = 1;
    trail.startColor = Color::white();
    trail.endColor = Color::white();
    for (int i = 0; i < 30; ++i) { // 6 units in half a second
        o.transform().SetLocalPosition({-6 + 0.2f * float(i + 1), 0, 0});
        Step(1, 1.0f / 60);
    }
    EXPECT_TRUE(Near(At({-1, 0}), Color32(Color::white())));
    EXPECT_TRUE(Near(At({-5, 0}), Color32(Color::white())));
    EXPECT_TRUE(Near(At({-3, 1}), kBlue)); // a unit wide
    EXPECT_TRUE(Near(At({1, 0}), kBlue));  // nothing ahead of the object

    trail.emitting = false; // parked: the ribbon ages away
    StepSeconds(1.1f);
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_TRUE(Near(At({-3, 0}), kBlue));
}

TEST_F(EffectsDrawingTest, TheHintHandDrawsOverThePuzzlePiecesItPointsAt) {
    const auto& layers = SortingLayers::Names();
    for (const char* name : {"durt", "stikers", "puzzle", "hand", "Prize", "InfrontOfAll"})
        EXPECT_NE(std::find(layers.begin(), layers.end(), name), layers.end()) << name;
    Box({0, 0, 0}, {2, 2}, Color::red(), "hand", 0);
    Box({0.5f, 0, 0}, {2, 2}, Color::green(), "puzzle", 500);
    Box({-0.5f, 0, 0}, {2, 2}, Color::white(), "Default", 900);
    Step();
    EXPECT_TRUE(Near(At({0, 0}), Color32(Color::red())));
    EXPECT_TRUE(Near(At({1.3f, 0}), Color32(Color::green())));
    EXPECT_TRUE(Near(At({-1.3f, 0}), Color32(Color::white())));
}

TEST_F(EffectsDrawingTest, AConcaveClosedShapeIsFilledInsideItsOutlineOnly) {
    // A U: its notch stays background (a fan from the first corner would paint over it).
    auto& shape = SceneObject::Create("U").AddComponent<SplineShape>();
    shape.openEnded = false;
    shape.color = Color::red();
    const Vector3 outline[] = {{-3, -3, 0}, {3, -3, 0},  {3, 3, 0},  {1, 3, 0},
                               {1, -1, 0},  {-1, -1, 0}, {-1, 3, 0}, {-3, 3, 0}};
    for (int i = 0; i < 8; ++i)
        shape.spline.InsertPointAt(i, outline[i]);
    Step();
    for (Vector2 inside : {Vector2{-2, 2}, Vector2{2, 2}, Vector2{0, -2}, Vector2{-2, -2}})
        EXPECT_TRUE(Near(At(inside), Color32(Color::red()))) << inside.x << "," << inside.y;
    for (Vector2 outside : {Vector2{0.5f, 2}, Vector2{0, 0.5f}, Vector2{-0.5f, 2.5f}, Vector2{4, 0}})
        EXPECT_TRUE(Near(At(outside), kBlue)) << outside.x << "," << outside.y;
}

TEST_F(EffectsDrawingTest, OpenShapesLaidEndToEndMeetWithoutASeam) {
    // Two hills meeting in a valley, level where they meet, as road pieces join: the ground
    // under them stays whole across the join.
    auto hill = [](Vector3 from, Vector3 to) {
        auto& shape = SceneObject::Create("hill").AddComponent<SplineShape>();
        shape.color = Color::red();
        shape.fillDepth = 10;
        Spline& s = shape.spline;
        s.InsertPointAt(0, from);
        s.InsertPointAt(1, to);
        for (int i = 0; i < 2; ++i) {
            s.SetTangentMode(i, TangentMode::Continuous);
            s.SetHeight(i, 4);
            s.SetLeftTangent(i, {-1, 0, 0});
            s.SetRightTangent(i, {1, 0, 0});
        }
    };
    hill({-3, 2, 0}, {0, -2, 0});
    hill({0, -2, 0}, {3, 2, 0});
    Step();
    for (int x = 150; x <= 170; ++x)
        EXPECT_TRUE(Near(Graphics::Get().PixelAt(x, 90 - 5 * 18), Color32(Color::red()))) << x;
}

} // namespace
