#include "platform/render/Camera.h"
#include "shell/GeneralTransformManager.h"
#include "shell/SceneChangeController.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// Scene 1: a root "Menu" with a camera child; scene 5: a game with its own camera.
void BuildMenu(Scene&) {
    auto& menu = SceneObject::Create("Menu");
    menu.AddComponent<GeneralSave>();
    auto& cam = SceneObject::Create("MenuCamera", &menu.transform());
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
}
void BuildGame(Scene&) {
    SceneObject::Create("Game");
}

class SceneChangeTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().scenes().Register(1, "Menu", BuildMenu);
        host().scenes().Register(5, "Taxi", BuildGame);
    }
    void StartMenu() {
        GeneralTransformManager::Reserve();
        host().scenes().Load(1);
        Step();
    }
    GeneralTransformManager& Registry() { return *GeneralTransformManager::instance(); }
};

TEST_F(SceneChangeTest, RequestsForARootNotYetLoadedRunInOrderWhenItRegisters) {
    GeneralTransformManager::Reserve();
    Step();
    Registry().Deactivete("Menu", true, false, true);
    Registry().Activate("Menu", true);
    EXPECT_EQ(GeneralTransformManager::notGetted().size(), 2u);
    host().scenes().Load(1); // the registry exists: the root registers at once
    auto* root = Registry().TryFind("Menu");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->object().activeSelf());
    auto* cam = root->object().GetComponentInChildren<Camera>(true);
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->object().activeSelf());
    EXPECT_TRUE(cam->enabled());
    EXPECT_TRUE(GeneralTransformManager::notGetted().empty());
    EXPECT_TRUE(Logged("Cam : MenuCamera"));
}

TEST_F(SceneChangeTest, ARootInAFreshRegistrysSceneRegistersASecondLater) {
    host().scenes().Load(1); // no registry yet: the root makes one and tries again
    ASSERT_TRUE(GeneralTransformManager::instance());
    EXPECT_EQ(Registry().TryFind("Menu"), nullptr);
    StepSeconds(0.9f);
    EXPECT_EQ(Registry().TryFind("Menu"), nullptr);
    StepSeconds(0.2f);
    EXPECT_NE(Registry().TryFind("Menu"), nullptr);
    EXPECT_EQ(FindObject("Menu")->GetComponent<GeneralSave>(), nullptr);

    // A second root of the same name replaces the first.
    auto& other = SceneObject::Create("Menu");
    Registry().SaveGeneralTransform(other.transform());
    EXPECT_EQ(Registry().TryFind("Menu"), &other.transform());
    // A hide of a destroyed root waits for the next registration; a show is dropped.
    Destroy(other);
    Step();
    EXPECT_EQ(Registry().Activate("Menu", true), nullptr);
    EXPECT_TRUE(GeneralTransformManager::notGetted().empty());
    EXPECT_EQ(Registry().Deactivete("Menu", true, false, true), nullptr);
    EXPECT_EQ(GeneralTransformManager::notGetted().size(), 1u);
}

TEST_F(SceneChangeTest, TheChangeWaitsForTheCallerThenSwapsBehindAFadingScreenshot) {
    StartMenu();
    auto* cam = FindObject("MenuCamera")->GetComponent<Camera>();
    SceneChangeController change;
    change.MakeSceenChangeFade(cam, 5, nullptr, {"Menu"});
    auto* cover = FindObject("FakeScreen");
    ASSERT_NE(cover, nullptr);
    Step(10);
    EXPECT_EQ(host().scenes().ActiveNumber(), 1);
    EXPECT_FLOAT_EQ(change.asinc->progress(), 0.9f);
    EXPECT_EQ(FindObject("Game"), nullptr);

    change.loadScene = true;
    Step(); // the routine sees the flag: screenshot, activation allowed, "Menu" hidden
    auto* drower = cover->GetComponent<DrowGUI>();
    ASSERT_TRUE(drower->texture);
    EXPECT_EQ(drower->color, Color(1, 1, 1, 1));
    EXPECT_FALSE(Registry().TryFind("Menu")->object().activeSelf());
    Step(); // the new scene activates
    EXPECT_EQ(host().scenes().ActiveNumber(), 5);
    EXPECT_EQ(cover->scene()->number(), 5);
    Step(3); // a frame, then the unload of the menu
    EXPECT_EQ(host().scenes().Find(1), nullptr);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(drower->color.a, 0);
    EXPECT_NE(FindObject("FakeScreen"), nullptr); // stays, transparent, until its scene goes
}

TEST_F(SceneChangeTest, TheFadeFollowsGameTime) {
    auto& d = SceneObject::Create("d").AddComponent<DrowGUI>();
    d.SetImage(MakeTexture(1, 1), Color(0, 0, 0, 0));
    Time::SetTimeScale(0);
    d.StartRoutine(d.IEFade());
    Step(30);
    EXPECT_FLOAT_EQ(d.color.a, 1);
    Time::SetTimeScale(1);
    Step(9);
    EXPECT_FLOAT_EQ(d.color.a, 0);
    d.Clear();
    EXPECT_FALSE(d.texture);
}

} // namespace
