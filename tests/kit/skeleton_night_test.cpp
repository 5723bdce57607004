/*
 * Checks how car states map to a skeleton's animation names, how repeated plays and end callbacks
 * behave, and how a night toggle reaches the sky and the sprites. The skeleton tests build
 * animation data in memory, put it on a skeleton and wrap that in an animator. The night tests
 * create a controller, let a frame pass so that the elements start, then call ChangeMode and read
 * the colours. Toggles within one frame count as one, so frames must pass between two that should
 * both take effect.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/night/NightModeController.h"
#include "kit/night/NightModeElement.h"
#include "kit/skeleton/ExtandSkeleton.h"
#include "kit/skeleton/SkeletonAnimations.h"
#include "kit/skeleton/SkeletonAnimator.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class SkeletonHelpersTest : public vroomtest::HostTest {
protected:
    // The animations all get the same length in seconds, which the callback test uses to work out
    // how many ends a time span crosses.
    Skeleton& Skel(std::vector<std::string> names, float duration = 1) {
        auto data = std::make_shared<SkeletonData>();
        data->name = "car";
        for (auto& n : names)
            data->animations.push_back({n, duration});
        auto& s = SceneObject::Create("Skeleton").AddComponent<Skeleton>();
        s.data = data;
        return s;
    }
};

// The simplified-name match of the car states against a skeleton's animation names.
TEST_F(SkeletonHelpersTest, StatesTakeTheSkeletonsMatchingNamesOrKeepTheDefaults) {
    struct Case {
        std::vector<std::string> animations;
        CarState state;
        std::string expected;
    };
    // With several matches the later one wins, as "Driving Fast" does over "driving fast". The
    // result keeps the skeleton's own spelling because that is the name it can play. State none
    // has no name even when animations exist.
    const Case cases[] = {
        {{"Just Driving Fast", "Stop"}, CarState::nitroAcselerate, "Just Driving Fast"},
        // "stoped" simplifies to "3ed", "Stop" to "3": no match, the default stays.
        {{"Just Driving Fast", "Stop"}, CarState::stoped, "stoped"},
        {{"driving fast", "Driving Fast"}, CarState::nitroAcselerate, "Driving Fast"},
        {{"START DRIVING"}, CarState::started, "START DRIVING"},
        {{"braking"}, CarState::breaking, "braking"},
        {{}, CarState::acselerate, "driving normal"},
        {{"driving normal"}, CarState::none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CarSkeletonAnimator animator(&Skel(c.animations));
        EXPECT_TRUE(animator.notNull);
        EXPECT_EQ(animator.GetAnimationName(c.state), c.expected);
    }
    EXPECT_EQ(CarSkeletonAnimator::StringSimplifyForAnimationNameCheck("stoped"), "3ed");
    // Known words turn into digits while spaces and letter case drop out: "Start" gives 1 and
    // "driving" gives 0. That is why "START DRIVING" matches above.
    EXPECT_EQ(CarSkeletonAnimator::StringSimplifyForAnimationNameCheck("Start driving"), "10");
}

TEST_F(SkeletonHelpersTest, AnAuthoredTagListReplacesTheDefaultsAndNoSkeletonPlaysNothing) {
    Skeleton& s = Skel({"run", "halt"});
    auto& tags = s.object().AddComponent<SkeletonAnimations>();
    // Filled before the animator is built. States missing from the list get an empty name instead
    // of their default, and "halt", tagged none, does not serve as the stop animation.
    tags._animations = {{CarState::acselerate, "run"}, {CarState::none, "halt"}};
    CarSkeletonAnimator animator(&s);
    EXPECT_EQ(animator.GetAnimationName(CarState::acselerate), "run");
    EXPECT_EQ(animator.GetAnimationName(CarState::nitroAcselerate), "");
    EXPECT_EQ(animator.GetAnimationName(CarState::stoped), "");

    CarSkeletonAnimator none(nullptr);
    EXPECT_FALSE(none.notNull);
    EXPECT_EQ(none.GetAnimationName(CarState::acselerate), "");
    none.PlayAnimation(CarState::acselerate, true); // nothing to play, no crash

    // Untagged, the component lists the skeleton's animations once it finds the skeleton.
    Skeleton& other = Skel({"a", "b"});
    auto& listed = other.object().AddComponent<SkeletonAnimations>();
    // The component needs frames of its own to find the skeleton, so the list is not checked
    // straight after it is added.
    Step(2);
    ASSERT_EQ(listed._animations.size(), 2u);
    EXPECT_EQ(listed._animations[1].name, "b");
    EXPECT_EQ(listed._animations[1].state, CarState::none);
}

TEST_F(SkeletonHelpersTest, TheSameNameIsNotRestartedAndTheEndCallbackIsOneShot) {
    Skeleton& s = Skel({"drive", "stop"}, 0.5f);
    SkeletonAnimator animator(&s);
    int first = 0, second = 0;
    animator.PlayAnimation("drive", false, [&] { ++first; });
    StepSeconds(0.3f);
    float t = s.trackTime();
    // Same name with another loop flag: keeps running, keeps its flag.
    ExtandSkeleton::PlayAnimation(&s, "drive", true);
    EXPECT_FALSE(s.loop);
    EXPECT_GE(s.trackTime(), t);
    // No callback given: the armed one stays armed and runs once at the end.
    animator.PlayAnimation("drive", false);
    // The track stood at 0.3 of 0.5 seconds, so this carries it past the end once.
    StepSeconds(0.5f);
    EXPECT_EQ(first, 1);
    // A different name does start a new animation, with its own callback and loop flag.
    animator.PlayAnimation("stop", true, [&] { ++second; });
    StepSeconds(1.6f); // three loops, one callback
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);

    int every = 0;
    ExtandSkeleton::SetOnAnimationEndsEvent(&s, [&] { ++every; });
    StepSeconds(1.1f);
    // "stop" had run 1.6 seconds; 1.1 more takes it to 2.7, past the ends at 2.0 and 2.5. Unlike
    // the callback given to PlayAnimation, this one stays armed.
    EXPECT_EQ(every, 2);
}

class NightModeTest : public vroomtest::HostTest {
protected:
    NightModeElement& Element(NightModeChange mode, Color start) {
        auto& o = SceneObject::Create("Tree");
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = MakeSprite("day");
        r.color = start;
        auto& e = o.AddComponent<NightModeElement>();
        e.nightModeChange = mode;
        // The component is told the base colour separately from the renderer; night tints are
        // worked out from this value, not from what the renderer shows at the time.
        e.startSpriteColor = start;
        e.nightSprite = night;
        return e;
    }
    Sprite night = MakeSprite("night");
};

TEST_F(NightModeTest, PressesInOneFrameToggleOnceAndTheSkyFollows) {
    auto& sky = SceneObject::Create("Sky");
    auto& cam = sky.AddComponent<Camera>();
    auto& ctl = sky.AddComponent<NightModeController>();
    ctl.skyCamera = cam;
    std::vector<bool> heard;
    ctl.ModeChanged.Add([&](bool on) { heard.push_back(on); });
    ctl.ChangeMode();
    // Ignored because the first call already toggled in this frame; otherwise the mode would be
    // off again.
    ctl.ChangeMode();
    EXPECT_TRUE(ctl.turnedOn);
    EXPECT_EQ(cam.backgroundColor, ctl.nightColor);
    Step(2);
    ctl.ChangeMode();
    EXPECT_FALSE(ctl.turnedOn);
    EXPECT_EQ(cam.backgroundColor, ctl.dayColor);
    // Three calls but two notifications, so the ignored press does not reach the listeners either.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // A second controller in the scene removes itself.
    auto& twin = SceneObject::Create("Twin");
    twin.AddComponent<NightModeController>();
    // The duplicate goes away within a frame, and the static instance still points to the first
    // controller.
    Step(1);
    EXPECT_EQ(NightModeController::instante().get(), &ctl);
}

TEST_F(NightModeTest, ElementsSwapSpritesAndTintsAndComeBackByDay) {
    auto& ctl = SceneObject::Create("Night").AddComponent<NightModeController>();
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    NightModeElement& tinted = Element(NightModeChange::color, grey);
    NightModeElement& added = Element(NightModeChange::color, grey);
    // An alpha above 0 makes this colour replace the usual night tint: grey times (1, 0, 0, 1)
    // gives (0.5, 0, 0, 1).
    added.nightAddingColor = {1, 0, 0, 1};
    NightModeElement& saved = Element(NightModeChange::changeColor, grey);
    Step(1);
    // In changeColor mode night brings back the start colour and day restores what was there
    // before, so this green must be remembered across the night.
    saved.spriteRenderer->color = {0, 1, 0, 1}; // changed during the day
    ctl.ChangeMode();
    EXPECT_EQ(tinted.spriteRenderer->color,
              grey * tinted.nightColor); // alpha-0 adding colour: the night tint
    EXPECT_EQ(added.spriteRenderer->color, grey * Color(1, 0, 0, 1));
    EXPECT_EQ(saved.spriteRenderer->color, grey);
    Step(2);

    // Added while night is on: the night sprite from the first frame.
    NightModeElement& late = Element(NightModeChange::sprite, grey);
    Step(1);
    EXPECT_EQ(late.spriteRenderer->sprite, night);

    ctl.ChangeMode();
    EXPECT_EQ(tinted.spriteRenderer->color, grey);
    EXPECT_EQ(saved.spriteRenderer->color, Color(0, 1, 0, 1));
    EXPECT_NE(late.spriteRenderer->sprite, night);
}

} // namespace
