/*
 * Checks tweens by stepping the host's clock: a move along world x eases to its target and reports
 * its end once, while a killed tween, or one whose object was destroyed, reports nothing and
 * leaves the service's list.
 */
#include "platform/tween/Tween.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

using TweenServiceTest = vroomtest::HostTest;

TEST_F(TweenServiceTest, MovesWorldXEasedAndCompletesOnce) {
    auto& o = SceneObject::Create("page");
    o.transform().SetLocalPosition({0, 3, 0});
    int done = 0;
    Tweens::MoveX(o.transform(), 10, 0.5f, [&] { ++done; });
    StepSeconds(0.25f);
    float x = o.transform().position().x;
    EXPECT_GT(x, 5); // eased out: past half way at half time
    EXPECT_LT(x, 10);
    // 0.25 s + 0.3 s = 0.55 s is past the 0.5 s length, so the target is compared exactly.
    StepSeconds(0.3f);
    EXPECT_EQ(o.transform().position().x, 10);
    EXPECT_EQ(o.transform().position().y, 3);
    EXPECT_EQ(done, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenServiceTest, KilledOrOrphanedTweensNeverComplete) {
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b");
    int done = 0;
    auto ta = Tweens::MoveX(a.transform(), 5, 0.2f, [&] { ++done; });
    Tweens::MoveX(b.transform(), 5, 0.2f, [&] { ++done; });
    Tweens::Kill(ta);
    Destroy(b);
    StepSeconds(0.5f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::Get().Running(), 0u);
}

} // namespace
