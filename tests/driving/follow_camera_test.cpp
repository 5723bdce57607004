/*
 * Checks how the follow camera picks its target, looks ahead, zooms with speed and freezes, and
 * how the effects tied to it behave. The tests write to the camera's public fields or raise the
 * car's landing event, step frames, and read back positions, zoom and shift. Bounce and landing
 * sound hang on the same car event and may be wired repeatedly, while background tiles and
 * trailing items take their movement from the camera. Components that read their fields at
 * activation are built on inactive objects first.
 */
#include <cmath>

#include "driving/camera/BackgroundView.h"
#include "driving/camera/GameEffector.h"
#include "driving/camera/PerspectiveMove.h"
#include "kit/sound/AudioManager.h"
#include "tests/driving/EndlessRoadScene.h"

using namespace host;

namespace vroomtest {
namespace {

class FollowCamera : public EndlessRoadTest {};

TEST_F(FollowCamera, SetTargetFollowsTheObjectivePoint) {
    BuildScene();
    Transform* point = car->transform().FindChild("ObjectivePoint");
    ASSERT_TRUE(point);
    EXPECT_EQ(follow->tartget.get(), point);
    EXPECT_EQ(follow->mainTarget.get(), &car->transform());
    // A different main target makes it visible whether the next call overwrites it.
    SceneObject& other = SceneObject::Create("Other");
    follow->mainTarget = other.transform();
    follow->SetTarget(point); // the point itself changes only the followed point
    EXPECT_EQ(follow->tartget.get(), point);
    EXPECT_EQ(follow->mainTarget.get(), &other.transform());
    follow->mainTarget = car->transform();
    // The main target is followed at its own origin, the normal one at its ObjectivePoint child;
    // the two calls switch between them without changing the main target.
    follow->SetMainTarget();
    EXPECT_EQ(follow->tartget.get(), &car->transform());
    follow->SetNormalTarget();
    EXPECT_EQ(follow->tartget.get(), point);
}

TEST_F(FollowCamera, LookAheadValues) {
    BuildRoad();
    follow->SetForwordView();
    EXPECT_EQ(follow->forwordVector, Vector3(10, -2, 0));
    // A world position is turned into an offset from the camera: 7 units to the right gives x 7,
    // while y stays at -2.
    follow->SetLook(follow->transform().position() + Vector3{7, 0, 0});
    EXPECT_EQ(follow->forwordVector, Vector3(7, -2, 0));
    follow->SetForwordToDerectView();
    EXPECT_EQ(follow->forwordVector, Vector3::zero());
    follow->SetPosition({3, 4, 0});
    // Moving the camera keeps its depth of -10, though the position passed in has z 0;
    // CurrentPosition leaves the depth out again.
    EXPECT_EQ(follow->transform().position(), Vector3(3, 4, -10));
    EXPECT_EQ(follow->CurrentPosition(), Vector3(3, 4, 0));
}

TEST_F(FollowCamera, FollowsTheCarAheadAndWidensWithSpeed) {
    BuildScene();
    StepSeconds(10);
    Vector3 cam = follow->transform().position();
    Vector3 focus = car->transform().FindChild("ObjectivePoint")->position();
    // The camera leads the followed point by its look-ahead. The range is wide because the car's
    // speed and the road's slope shift it.
    EXPECT_GT(cam.x, focus.x + 3);
    EXPECT_LT(cam.x, focus.x + 12);
    EXPECT_FLOAT_EQ(cam.z, -10);
    EXPECT_GT(follow->cameraXSpeed, 5);
    EXPECT_GT(follow->maxSpeed, 5);
    EXPECT_LT(follow->cameraAspect->zoomFactor, 0.75f);
    // A frozen camera stays; a camera without a target stays too but still zooms back.
    follow->FreezeCamera();
    float x = follow->transform().position().x;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(follow->transform().position().x, x);
    follow->UnfreezeCamera();
    EXPECT_TRUE(Logged("UnfreezeCamera"));
    // No frame runs between the unfreeze and this call, so the x noted during the freeze still
    // holds for the check below.
    follow->SetTarget(nullptr);
    StepSeconds(6);
    EXPECT_FLOAT_EQ(follow->transform().position().x, x);
    EXPECT_GT(follow->cameraAspect->zoomFactor, 0.9f);
}

TEST_F(FollowCamera, SkipZoomHoldsTheFactorUntilAddZoom) {
    BuildScene();
    follow->SkipZoom();
    // Eight seconds of driving would otherwise bring the factor well below 1, as the test before
    // this one shows.
    StepSeconds(8);
    EXPECT_FLOAT_EQ(follow->cameraAspect->zoomFactor, 1);
    follow->AddZoom();
    StepSeconds(3);
    EXPECT_LT(follow->cameraAspect->zoomFactor, 0.95f);
}

TEST_F(FollowCamera, CameraPositionUpdateComesFirstInEveryFrame) {
    BuildRoad();
    int raised = 0;
    follow->cameraPositionUpdate.Add([&] { ++raised; });
    // Frozen on purpose: the event has to come once per frame even when the camera itself does not
    // move.
    follow->FreezeCamera();
    Step(5);
    EXPECT_EQ(raised, 5);
}

// A landing at -8: the first shift is 0.8 down, the swing has faded after a second and the
// bounce blocks others for 8 s.
TEST_F(FollowCamera, LandingBounce) {
    BuildScene();
    SceneObject& effects = SceneObject::Create("Effects");
    auto& bounce = effects.AddComponent<CameraEffectsController>();
    bounce._cameraFollow = follow;
    bounce.InitCar(*car);
    bounce.InitCar(*car); // wired again at the next level: still one bounce per landing
    EXPECT_EQ(car->OnFallToGround.Count(), 1u);
    car->OnFallToGround.Raise(-8);
    EXPECT_TRUE(bounce.inEffect);
    // A tenth of the landing value, -8 * 0.1, applied inside the raise before any frame has run.
    EXPECT_NEAR(follow->shiftDelta.y, -0.8f, 1e-4f);
    StepSeconds(1.05f);
    EXPECT_NEAR(follow->shiftDelta.Magnitude(), 0, 1e-4f);
    StepSeconds(5);
    EXPECT_TRUE(bounce.inEffect);
    // About 6 s after the first landing. If it were accepted, the shift would jump to a new value
    // at once.
    car->OnFallToGround.Raise(-20); // ignored during the bounce
    EXPECT_NEAR(follow->shiftDelta.Magnitude(), 0, 1e-4f);
    // Brings the total to 8.15 s, just past the 8 s block.
    StepSeconds(2.1f);
    EXPECT_FALSE(bounce.inEffect);
    EXPECT_EQ(follow->shiftDelta, Vector3::zero());
}

TEST_F(FollowCamera, LandingSoundPlaysOncePerLandingHoweverOftenTheCarIsWired) {
    BuildScene();
    SceneObject& sound = SceneObject::Create("Sound");
    auto& manager = sound.AddComponent<AudioManager>();
    manager.audioSource = sound.AddComponent<AudioSource>();
    Step(1);
    SceneObject& effects = SceneObject::Create("Effects");
    auto& landing = effects.AddComponent<AudioGameController>();
    landing.fallToGroundAudio = MakeClip("thud", 0.3f);
    // Wires the same car three times, as consecutive levels would; a handler added each time would
    // play three sounds on one landing.
    for (int level = 0; level < 3; ++level)
        landing.InitCar(*car);
    car->OnFallToGround.Raise(-5);
    // Read straight after the raise, while the 0.3 s clip is still playing.
    EXPECT_EQ(manager.audioSource->playingOneShots().size(), 1u);
}

TEST_F(FollowCamera, BackgroundTilesTrailAndLapBack) {
    BuildRoad();
    SceneObject& tile = SceneObject::Create("Tile");
    auto& tileSprite = tile.AddComponent<SpriteRenderer>();
    tileSprite.sprite = MakeSprite("hills", {10, 5}, Color::white());
    tile.SetActive(false);
    SceneObject& back = SceneObject::Create("Background");
    // Kept inactive until its fields are set, since the tiles are built on activation, as the size
    // check right after it shows.
    back.SetActive(false);
    auto& view = back.AddComponent<BackgroundView>();
    view.FollowController = follow;
    view.backgroundPrefab = tileSprite;
    view.mirror = true;
    back.SetActive(true);
    ASSERT_EQ(view.backgrounds.size(), 5u);
    // In tile widths: the spacing is 0.99, so neighbours overlap by a hundredth, 0.1 units at a
    // width of 10, and no seam opens.
    const float at[] = {-1, -0.01f, 0.98f, 1.97f, 2.96f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(view.backgrounds[i]->position().x - back.transform().position().x, at[i] * 10, 1e-3f);
        EXPECT_EQ(view.backgrounds[i]->object().GetComponent<SpriteRenderer>()->flipX, i % 2 == 0);
    }
    // The camera moving right at 10 units a second: the background falls back 4 a second and
    // laps at 1.98 widths.
    follow->SetTarget(nullptr);
    follow->cameraXSpeed = 10;
    follow->FreezeCamera();
    follow->update = true;
    float most = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        // Written again before each frame so that the speed is 10 whatever the camera works out
        // for itself.
        follow->cameraXSpeed = 10;
        Step(1);
        most = std::max(most, std::fabs(view.delta.x));
    }
    // Eight seconds at 4 units a second make 32, more than one lap of 1.98 * 10 = 19.8. A frame
    // moves about 0.07, so the largest offset seen comes close to 19.8 without reaching it.
    EXPECT_LT(most, 19.8f);
    EXPECT_GT(most, 19.0f);
}

TEST_F(FollowCamera, OnlyTwoTrailingItemsStayAndTheNextSceneGetsItsOwn) {
    BuildRoad();
    auto spawn = [&] {
        SceneObject& item = SceneObject::Create("Cloud");
        item.AddComponent<PerspectiveMove>();
        // The reference turns false once its object is destroyed, which is how the test sees who
        // stayed.
        return Ref<SceneObject>(item);
    };
    Ref<SceneObject> a = spawn(), b = spawn(), c = spawn();
    Step(2);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(c);
    // A later road scene: its first two items stay again.
    Destroy(*a);
    Destroy(*b);
    // Lets the destruction take effect before new items appear, so that the old two no longer
    // count.
    Step(1);
    Ref<SceneObject> d = spawn(), e = spawn(), f = spawn();
    Step(2);
    EXPECT_TRUE(d);
    EXPECT_TRUE(e);
    EXPECT_FALSE(f);
}

TEST_F(FollowCamera, TrailingItemFollowsTheCamera) {
    BuildRoad();
    SceneObject& item = SceneObject::Create("Cloud");
    item.transform().SetPosition({5, 3, 0});
    item.AddComponent<PerspectiveMove>();
    // The item takes its offset from the camera in this frame; moving the camera earlier would
    // change the offset.
    Step(1);
    follow->SetPosition({20, 0, 0});
    follow->FreezeCamera();
    StepSeconds(1);
    // The camera's new x of 20 plus the offset of 5.
    EXPECT_NEAR(item.transform().position().x, 25, 1e-3f);
    EXPECT_NEAR(item.transform().position().y, 3, 1e-3f);
}

} // namespace
} // namespace vroomtest
