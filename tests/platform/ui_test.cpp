/*
 * Checks how UI elements are placed on the screen and which of them hears the pointer. The fixture
 * builds canvases and buttons in code, and the tests then press, move and release at screen
 * pixels. Handlers are attached before the first step, and their counters show who received the
 * click.
 */
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class UiTest : public vroomtest::HostTest {
protected:
    Canvas& MakeCanvas(int order = 0) {
        auto& c = SceneObject::Create("Canvas").AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // Both anchors share one point, so `size` is the full size and `pos` is the offset from that
    // point of the canvas. With {1, 1}, negative offsets lead inward from the top right corner.
    Button& MakeButton(Canvas& canvas, Vector2 anchor, Vector2 pos, Vector2 size,
                       const char* name = "Button") {
        auto& o = SceneObject::Create(name, &canvas.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(pos);
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
};

TEST_F(UiTest, AnchoredElementsSitInScreenPixels) {
    auto& canvas = MakeCanvas();
    auto& b = MakeButton(canvas, {1, 1}, {-100, -50}, {80, 40}); // near the top right corner
    Vector2 p = UiSystem::ScreenPointOf(b.object());
    // On a 1920 x 1080 screen: 1920 - 100 = 1820 and 1080 - 50 = 1030.
    EXPECT_NEAR(p.x, 1820, 1e-3);
    EXPECT_NEAR(p.y, 1030, 1e-3);
    auto* rt = b.object().GetComponent<RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition().x, -100, 1e-3);
    // The 80 wide button spans x from 1780 to 1860, so 1850 is inside and 1870 is outside.
    EXPECT_TRUE(rt->Contains({1850, 1040}));
    EXPECT_FALSE(rt->Contains({1870, 1040}));

    auto& stretch = SceneObject::Create("bar", &canvas.transform()).AddComponent<RectTransform>();
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 0};
    stretch.sizeDelta = {0, 100};
    // Anchors that are apart add their distance to the size: (1 - 0) x 1920 + 0.
    EXPECT_NEAR(stretch.rect().width, 1920, 1e-3);
}

TEST_F(UiTest, ClicksNeedPressAndReleaseOnTheSameInteractableButton) {
    auto& canvas = MakeCanvas();
    auto& a = MakeButton(canvas, {0.5f, 0.5f}, {0, 0}, {200, 100}, "A");
    auto& far = MakeButton(canvas, {0, 0}, {100, 100}, {100, 100}, "Far");
    int clicks = 0, farClicks = 0;
    a.onClick.Add([&] { ++clicks; });
    far.onClick.Add([&] { ++farClicks; });
    Step();

    Tap({960, 540});
    EXPECT_EQ(clicks, 1);

    // The pointer goes down on A and up over Far, so neither button may count a click.
    Press({960, 540});
    Input::Get().Move({100, 100});
    Input::Get().Release();
    Step(2);
    EXPECT_EQ(clicks, 1); // released elsewhere
    EXPECT_EQ(farClicks, 0);

    a.interactable = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TheTopmostGraphicTakesThePointer) {
    auto& low = MakeCanvas(0);
    auto& high = MakeCanvas(5);
    auto& under = MakeButton(low, {0.5f, 0.5f}, {0, 0}, {300, 300}, "under");
    auto& over = MakeButton(high, {0.5f, 0.5f}, {0, 0}, {100, 100}, "over");
    int u = 0, o = 0;
    under.onClick.Add([&] { ++u; });
    over.onClick.Add([&] { ++o; });
    Step();
    Tap({960, 540});
    // 100 pixels right of centre misses the upper button, which reaches 50, but hits the lower
    // one, which reaches 150.
    Tap({1060, 540});
    EXPECT_EQ(o, 1);
    EXPECT_EQ(u, 1);

    Press({960, 540});
    EXPECT_TRUE(UiSystem::IsPointerOverUI());
    Input::Get().Release();
    Step(2);
    Press({10, 1000});
    EXPECT_FALSE(UiSystem::IsPointerOverUI());
}

TEST_F(UiTest, EventTriggersHearDownUpAndClick) {
    auto& canvas = MakeCanvas();
    auto& o = SceneObject::Create("t", &canvas.transform());
    o.AddComponent<RectTransform>().sizeDelta = {50, 50};
    o.AddComponent<Image>();
    auto& trigger = o.AddComponent<EventTrigger>();
    o.transform().SetLocalPosition({0, 0, 0});
    std::vector<std::string> got;
    trigger.pointerDown.Add([&](const PointerEvent&) { got.push_back("down"); });
    trigger.pointerUp.Add([&](const PointerEvent&) { got.push_back("up"); });
    trigger.pointerClick.Add([&](const PointerEvent&) { got.push_back("click"); });
    Step();
    Tap({960, 540});
    EXPECT_EQ(got, (std::vector<std::string>{"down", "up", "click"}));
}

} // namespace
