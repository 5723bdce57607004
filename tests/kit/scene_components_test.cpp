/*
 * Exercises small scene components one at a time: mask ordering, scale and screen-edge correction,
 * idle animation, button pop-in, eye sorting and objects that live across scenes. Most tests build
 * a few objects by hand, attach the component and step the host until its start-up or timer has
 * run. Time is counted in fixed frames, so delays are checked with a little slack. The mask order
 * counter and the scene-crossing instances are static, which makes the order of creation part of
 * what is tested.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/scene/AnimationVariation.h"
#include "kit/scene/ButtonsOpenning.h"
#include "kit/scene/SceneSingletons.h"
#include "kit/scene/ScreenPlacement.h"
#include "kit/scene/SpriteMaskRangeFixer.h"
#include "kit/utility/eyeController.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class SceneComponentsTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().scenes().Register(1, "Menu", [](Scene&) {});
        // Both scenes are empty. The second exists so that a test can leave the first and see what
        // survives. The camera is added after the load and so belongs to the scene the tests start
        // in.
        host().scenes().Register(2, "Game", [](Scene&) {});
        host().scenes().Load(1);
        AddMainCamera();
    }
    SpriteMaskRangeFixer& Fixer(const std::string& layer) {
        auto& o = SceneObject::Create("Group");
        // The group stays inactive while its lists and layer are filled in, so the component comes
        // alive with complete data and not with empty lists.
        o.SetActive(false);
        auto& f = o.AddComponent<SpriteMaskRangeFixer>();
        f.renderers.emplace_back(o.AddComponent<SpriteRenderer>());
        f.masks.emplace_back(o.AddComponent<SpriteMask>());
        f.sortingLayerName = layer;
        o.SetActive(true);
        return f;
    }
};

// The first group gets order 2 and a mask range from 1 to 2, the second gets 4 and 3 to 4. Each
// range ends at its own sprite's order and starts above the previous group's, so a mask does not
// reach into a neighbour.
TEST_F(SceneComponentsTest, EachMaskGroupTakesTheNextEvenOrderAndTheCounterWrapsAtOneThousand) {
    std::vector<SpriteMaskRangeFixer*> fixers{&Fixer("Default"), &Fixer("Default"), &Fixer("Unknown")};
    Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fixers[i]->renderers[0]->sortingOrder, 2 * (i + 1));
        const SpriteMask& m = *fixers[i]->masks[0];
        EXPECT_TRUE(m.isCustomRangeActive);
        EXPECT_EQ(m.backSortingOrder, 2 * i + 1);
        EXPECT_EQ(m.frontSortingOrder, 2 * (i + 1));
        EXPECT_EQ(m.backSortingLayerName, "Default") << "an unknown layer falls back to the default one";
    }
    // The counter is shared by all groups, so it can be moved close to its limit here. From 998
    // the next group takes 1000 and the one after it starts again at 2.
    SpriteMaskRangeFixer::index() = 998;
    auto& at1000 = Fixer("Default");
    Step();
    auto& after = Fixer("Default");
    Step();
    EXPECT_EQ(at1000.renderers[0]->sortingOrder, 1000);
    EXPECT_EQ(after.renderers[0]->sortingOrder, 2);
}

// The child's own scale of 3 is replaced by the inverse of the parent's: 1 / 0.5 = 2 and 1 / 4 =
// 0.25. At 0.05 the parent is under the limit, so the 3 stays.
TEST_F(SceneComponentsTest, ScaleViewStaticUndoesAParentScaleAboveOneTenth) {
    for (auto [parentScale, expected] :
         {std::pair{0.05f, 3.0f}, std::pair{0.5f, 2.0f}, std::pair{4.0f, 0.25f}}) {
        auto& parent = SceneObject::Create("Parent");
        parent.transform().SetLocalScale(Vector3::one() * parentScale);
        auto& child = SceneObject::Create("Badge", &parent.transform());
        child.transform().SetLocalScale({3, 3, 3});
        child.AddComponent<ScaleViewStatic>();
        Step();
        EXPECT_FLOAT_EQ(child.transform().localScale().x, expected) << parentScale;
    }
}

TEST_F(SceneComponentsTest, ConnectToScreenPinsToAnEdgePlusItsOffset) {
    Camera& cam = *Camera::main();
    auto& o = SceneObject::Create("Pin");
    o.transform().SetLocalPosition({3, 2, 5});
    auto& pin = o.AddComponent<ConnectToScreen>();
    pin.connectTo = ConnectTo::Bottom;
    pin.moveBy = MoveBy::Y;
    pin.UpdatePisiton();
    // Moving by Y leaves x at 3, while z goes from 5 to 0.
    EXPECT_EQ(o.transform().position(), Vector3(3, cam.ScreenToWorldPoint({0, 1, 0}).y, 0));

    // A scaled offset under a scale of 2: the edge itself does not move with the scale.
    o.transform().SetLocalScale({2, 2, 1});
    pin.peddingByScale = true;
    pin.pedding = {0, 1};
    pin.connectTo = ConnectTo::Top;
    pin.UpdatePisiton();
    // The top edge is at 5 and the offset of 1 is doubled by the scale, which gives 7.
    EXPECT_NEAR(o.transform().position().y, 5 + 2.0f, 1e-4f);

    pin.connectTo = ConnectTo::Right;
    pin.moveBy = MoveBy::X;
    pin.pedding = {-1, 0};
    pin.UpdatePisiton();
    // The offset of -1 becomes -2 under the scale, inwards from the right edge. The edge is read
    // at pixel 1920, so the screen has to be that wide.
    EXPECT_NEAR(o.transform().position().x, cam.ScreenToWorldPoint({float(1920), 0, 0}).x - 2, 1e-3f);
}

// Each change of the time scale is recorded with its time. Even with the longest gaps, changes
// fall at 4, 13, 22 and 31 seconds, so 40 seconds are enough for the four that are required.
TEST_F(SceneComponentsTest, IdleVariationFirstChangesAfterFourSecondsThenEveryThreeToNineWholeSeconds) {
    auto& o = SceneObject::Create("Driver");
    auto& sk = o.AddComponent<Skeleton>();
    auto& idle = o.AddComponent<IdleAnimationVariation>();
    idle.skeletonAnimation = sk;
    std::vector<float> changes;
    float last = sk.timeScale;
    for (int i = 0; i < 40 * 60; ++i) {
        Step();
        if (sk.timeScale != last) changes.push_back(float(i + 1) * kFrame);
        last = sk.timeScale;
        EXPECT_GE(sk.timeScale, 0.5f);
        EXPECT_LE(sk.timeScale, 1.0f);
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_NEAR(changes[0], 4.0f, 2.5f * kFrame);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        float gap = changes[i] - changes[i - 1];
        // The gap has to lie close to a whole second before its rounded value is compared with 3
        // and 9. Otherwise rounding would hide a fractional delay.
        EXPECT_NEAR(gap, std::round(gap), 2.5f * kFrame);
        EXPECT_GE(std::round(gap), 3);
        EXPECT_LE(std::round(gap), 9);
    }
}

TEST_F(SceneComponentsTest, ButtonsPopInAgainATenthOfASecondAfterTheStartAndAfterAFocusLoss) {
    auto& o = SceneObject::Create("Buttons");
    auto& a = SceneObject::Create("Play", &o.transform());
    auto& b = SceneObject::Create("Back", &o.transform());
    o.AddComponent<ButtonsOpenning>();
    Step();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    // Slightly more than the tenth of a second, so that frame rounding cannot leave the buttons
    // hidden.
    StepSeconds(0.12f);
    EXPECT_TRUE(a.activeSelf() && b.activeSelf());
    // The buttons are checked without a step in between: losing focus hides them at once and
    // starts the same delay again.
    host().NotifyFocus(false);
    EXPECT_FALSE(a.activeSelf());
    StepSeconds(0.12f);
    EXPECT_TRUE(a.activeSelf());
}

TEST_F(SceneComponentsTest, RecalcSortingLiftsTheSeatedCharacterAboveTheBodyAndSkipsAnEyeWithoutGrandparent) {
    auto& body = SceneObject::Create("Body");
    body.AddComponent<SpriteRenderer>().sortingOrder = 5;
    auto& eyes = body.AddComponent<eyeController>();
    auto& character = SceneObject::Create("Character");
    auto& head = SceneObject::Create("Head", &character.transform());
    head.AddComponent<SpriteRenderer>();
    auto& pupil = SceneObject::Create("Pupil", &head.transform());
    pupil.AddComponent<SpriteRenderer>();
    // Has no parent at all, so the walk from an eye up to its head and character has to pass over
    // it without failing.
    auto& loose = SceneObject::Create("Loose");
    eyes.eyes = {Ref<Transform>(pupil.transform()), Ref<Transform>(loose.transform())};
    Step();
    // Counted up from the body's order of 5: the head comes right above it at 6 and the pupil
    // above the head at 7.
    EXPECT_EQ(head.GetComponent<SpriteRenderer>()->sortingOrder, 6);
    EXPECT_EQ(pupil.GetComponent<SpriteRenderer>()->sortingOrder, 7);
    // The pupils wander within a tenth of a unit.
    StepSeconds(3);
    // Each axis may reach 0.1, so the furthest point is the corner at 0.1 times the root of 2,
    // about 0.141.
    EXPECT_LE(pupil.transform().localPosition().Magnitude(), 0.1f * std::sqrt(2.0f) + 1e-4f);
}

TEST_F(SceneComponentsTest, TheParameterTableSurvivesSceneChangesAndALaterCopyRemovesItself) {
    auto& first = SceneObject::Create("Params").AddComponent<MultiSceneParameters>();
    // Lets the first table become the shared instance before a scene change or a copy can compete
    // with it.
    Step();
    first.AddParameter("car", "taxi");
    first.AddParameter("car", "bus");
    host().scenes().Load(2);
    Step();
    ASSERT_TRUE(MultiSceneParameters::intance());
    EXPECT_EQ(MultiSceneParameters::intance()->GetParameter("car"), "bus");
    // An unknown name gives an empty string and a log entry, not a failure.
    EXPECT_EQ(MultiSceneParameters::intance()->GetParameter("never"), "");
    EXPECT_TRUE(Logged("no parameter \"never\""));

    auto& copyObject = SceneObject::Create("Params2");
    // Held through a Ref, which turns empty when the component is destroyed. A plain reference
    // would be left dangling after the step below.
    Ref<MultiSceneParameters> copy(copyObject.AddComponent<MultiSceneParameters>());
    auto& mono = SceneObject::Create("Mono").AddComponent<MultiMono>();
    Ref<MultiMono> monoCopy(SceneObject::Create("Mono2").AddComponent<MultiMono>());
    Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(copyObject.Alive()) << "only the component goes";
    EXPECT_EQ(MultiMono::instance().get(), &mono);
    EXPECT_FALSE(monoCopy);
}

TEST_F(SceneComponentsTest, APalmSwaysOnceWhenSomethingLeavesItsTriggerThenIdlesAgain) {
    auto data = std::make_shared<SkeletonData>();
    // The names contain two spaces and have to match exactly. The numbers are the lengths in
    // seconds, and the short one is the sway.
    data->animations = {{"palma  animation_01", 2}, {"palma  animation_02", 0.5f}};
    auto& palm = SceneObject::Create("Palm");
    auto& sk = palm.AddComponent<Skeleton>();
    sk.data = data;
    sk.loop = true;
    auto& tree = palm.AddComponent<TreeControl>();
    auto& car = SceneObject::Create("Car").AddComponent<BoxCollider>();
    Step();
    EXPECT_EQ(sk.animationName(), "palma  animation_01");
    EXPECT_GE(sk.timeScale, 0.5f);
    EXPECT_LE(sk.timeScale, 1.0f);
    // Called directly, so no physics is needed to move the car out. The collider is there just to
    // be passed in.
    tree.OnTriggerExit(car);
    EXPECT_TRUE(Logged("Trigger"));
    EXPECT_EQ(sk.animationName(), "palma  animation_02");
    EXPECT_FALSE(sk.loop);
    // If the sway plays at the slowest idle speed of 0.5, its half second takes one full second,
    // so 1.1 seconds cover any speed in the range.
    StepSeconds(1.1f);
    EXPECT_EQ(sk.animationName(), "palma  animation_01");
    EXPECT_TRUE(sk.loop);
}

} // namespace
