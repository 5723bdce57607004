/*
 * Covers three small scene helpers with stepped time and simulated input: a timed scene reload,
 * the registration of saved objects in a shared list, and a character that walks while the screen
 * is held.
 */
#include "kit/utility/GameLoad.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "shell/SceneUtilities.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class SceneUtilsTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().scenes().Register(
            13, "Test", [](Scene&) { SceneObject::Create("Reloader").AddComponent<TestSceneRepeatLoad>(); });
        host().scenes().Register(1, "Menu", [](Scene&) {});
    }
    // Counts loads from the log, since a reloaded scene keeps its number and looks the same from
    // outside.
    int Loads13() const {
        int n = 0;
        for (auto& l : logs())
            n += l.find("scene loaded: 13") != std::string::npos;
        return n;
    }
};

TEST_F(SceneUtilsTest, TheTestSceneReloadsItselfEveryThreeRealSeconds) {
    host().scenes().Load(13);
    // With game time frozen, only a timer on real time can still fire.
    Time::SetTimeScale(0); // real time counts
    StepSeconds(2.9f);
    EXPECT_EQ(Loads13(), 1);
    StepSeconds(0.2f);
    // One from the explicit load and one from the timer, 3.1 s in.
    EXPECT_EQ(Loads13(), 2);
    Time::SetTimeScale(1);

    // Leaving within the 3 s drops the pending reload with its host.
    host().scenes().Load(1);
    StepSeconds(4);
    EXPECT_EQ(Loads13(), 2);
}

TEST_F(SceneUtilsTest, SavedItemsRegisterAndTheFoxWalksWhileHeld) {
    SceneObject& saved = SceneObject::Create("Door");
    saved.AddComponent<SavedItem>();
    ASSERT_EQ(GameLoad::Instance().gameObjects.size(), 1u);
    EXPECT_EQ(GameLoad::Instance().gameObjects[0].get(), &saved);

    auto& fox = SceneObject::Create("Fox").AddComponent<FoxController>();
    EXPECT_FALSE(fox.GetGameAction(nullptr));
    Step();
    Input::Get().Press({10, 10});
    StepSeconds(1);
    float x = fox.transform().position().x;
    EXPECT_GT(x, 2.5f); // up to 5 units a second
    // One second at 5 units gives 5; the 0.1 leaves room for an extra frame.
    EXPECT_LE(x, 5.1f);
    Input::Get().Release();
    Step(10);
    // Ten frames after the release it may drift by 0.2 at most.
    EXPECT_NEAR(fox.transform().position().x, x, 0.2f);
}

} // namespace
