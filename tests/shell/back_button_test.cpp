/*
 * Checks in which scenes the back button appears, which scene a click leads to and how other code
 * can take the click over. SetUp builds a small world of numbered scenes, two of them holding an
 * object tagged SceneType whose name carries the return target, and one controller that lives
 * across the loads. Each scene load updates the controller's target and the button's visibility,
 * and the tests read both back after it.
 */
#include "platform/input/Input.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/BackButtonController.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class BackButtonTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().assets().RegisterTemplate("BackButton", [](SceneObject& root) {
            root.AddComponent<Canvas>();
            auto& b = SceneObject::Create("Back", &root.transform());
            // Both anchors sit on the top left corner, so anchoredPosition is an offset from there
            // and a negative y, such as the -30 expected below, lies under the top edge.
            b.AddComponent<RectTransform>().anchorMin = {0, 1};
            b.GetComponent<RectTransform>()->anchorMax = {0, 1};
            b.AddComponent<Image>();
            b.AddComponent<Button>();
        });
        auto plain = [](Scene&) {};
        auto marked = [](const char* marker) {
            // The marker pointer is kept by value until the scene is loaded. That works because
            // the callers pass string literals, which live as long as the program.
            return [marker](Scene&) { SceneObject::Create(marker).tag = "SceneType"; };
        };
        for (int n : {0, 1, 13, 17, 18, 19, 30})
            host().scenes().Register(n, "s" + std::to_string(n), plain);
        host().scenes().Register(5, "Taxi", marked("Back_1"));
        host().scenes().Register(6, "School", marked("Back_bad"));
        auto& keeper = SceneObject::Create("BackButtonController");
        // The object stays inactive while the component is added and given its template, so the
        // controller does not become active with buttonTemplate unset.
        keeper.SetActive(false);
        auto& c = keeper.AddComponent<BackButtonController>();
        c.buttonTemplate = host().assets().LoadTemplate("BackButton");
        keeper.SetActive(true);
        AnalyticsGameEmpty::instant(); // made at start-up in the app, kept from its first frame
        Step();
    }
    BackButtonController& C() { return *BackButtonController::instance(); }
    bool Shown() { return C().rectTransform && C().rectTransform->object().activeSelf(); }
};

TEST_F(BackButtonTest, ShownOnlyInGameScenes) {
    // Scene 5 has a marker while 13, 19 and 30 have none, so visibility follows the scene number
    // and not the marker.
    struct Case {
        int scene;
        bool shown;
    } cases[] = {{0, false},  {1, false},  {5, true},  {13, true},
                 {17, false}, {18, false}, {19, true}, {30, true}};
    for (auto c : cases) {
        host().scenes().Load(c.scene);
        Step();
        EXPECT_EQ(Shown(), c.shown) << c.scene;
    }
}

TEST_F(BackButtonTest, TheMenuFromTheSplashForgetsTheCarouselPlace) {
    settings().SetInt("Menu_Pos", 3);
    // Coming from 0 is what matters here: Menu_Pos is dropped on the way from the splash to the
    // menu. No step is taken, so the load itself must do it.
    host().scenes().Load(0);
    host().scenes().Load(1);
    EXPECT_FALSE(settings().HasKey("Menu_Pos"));
    EXPECT_EQ(C().previusSceneIndex, 0);
    EXPECT_FALSE(Shown());
}

TEST_F(BackButtonTest, TheMarkerNamesTheTargetAndAClickGoesThere) {
    // Scene 19 goes first so that the previous scene differs from the marker's target. Were the
    // marker Back_1 ignored, the target would be 19.
    host().scenes().Load(19);
    host().scenes().Load(5);
    Step();
    EXPECT_EQ(C().previusSceneIndex, 1); // from the marker, whatever came before
    auto* rt = C().rectTransform.get();
    EXPECT_NEAR(rt->anchoredPosition().x, 43.6f, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, -30.0f, 1e-3);
    EXPECT_NEAR(rt->size().x, 40, 1e-3);

    Vector2 at = UiSystem::ScreenPointOf(rt->object());
    Press(at);
    Release();
    EXPECT_EQ(host().scenes().ActiveNumber(), 1);
    EXPECT_EQ(settings().GetInt("Menu_next"), 1);
    EXPECT_FALSE(BackButtonController::backClicked()); // cleared by the scene change it caused
    EXPECT_TRUE(AnalyticsGameEmpty::instant().backed);

    host().scenes().Load(6); // a marker without a number: the previous scene stays the target
    EXPECT_EQ(C().previusSceneIndex, 1);
    EXPECT_TRUE(Logged("names no scene number"));
}

TEST_F(BackButtonTest, OtherPartsCanTakeOverTheClick) {
    host().scenes().Load(5);
    Step();
    int own = 0;
    // Hiding first makes the later Shown check meaningful, as ShowButton has to bring the button
    // back as well as install the handler.
    C().ShowBackButton(false);
    EXPECT_FALSE(Shown());
    C().ShowButton([&] { ++own; });
    EXPECT_TRUE(Shown());
    // Raises the event directly, without a pointer. The count of 1 and the unchanged scene 5 show
    // that the given handler replaces the usual scene change instead of joining it.
    C().backButton->onClick.Raise();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(host().scenes().ActiveNumber(), 5);
}

} // namespace
