/*
 * Checks how the layout components react to the size, density and safe area of a simulated screen.
 * A test sets the Screen, builds a small scene, lets the components run, mostly by stepping the
 * host, and then reads positions, sizes or active flags. The Screen values are set apart from the
 * scene objects, so the fixture resets them after each test. Tests that build a canvas per case
 * destroy it and step before the next case, so that the layouts do not mix.
 */
#include "platform/core/Host.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "shell/layout/ClearUI.h"
#include "shell/layout/DeviceType.h"
#include "shell/layout/ScreenScaling.h"
#include "shell/layout/UIBlock.h"
#include "shell/layout/UIPanel.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class LayoutTest : public vroomtest::HostTest {
protected:
    void TearDown() override {
        Screen::Reset();
        HostTest::TearDown();
    }
    SceneObject& Canvas() {
        SceneObject& o = SceneObject::Create("Canvas");
        // The `host::` is needed: inside this class the plain name finds the Canvas() method and
        // hides the component type.
        o.AddComponent<host::Canvas>();
        return o;
    }
};

TEST_F(LayoutTest, PhoneOrTablet) {
    // Size in inches is the pixel diagonal over the density: 2048x1536 has a diagonal of 2560, and
    // 2560 / 264 is about 9.7. The second row would come to about 51 inches, yet its 2.17:1 shape
    // makes it a phone. With density 0 no size can be worked out, and 1280x800 counts as a tablet.
    struct Case {
        int w, h;
        float dpi;
        ENUM_Device_Type type;
    } cases[] = {
        {2340, 1080, 400, ENUM_Device_Type::Phone},
        {2340, 1080, 50, ENUM_Device_Type::Phone},   // twice as wide
        {2048, 1536, 264, ENUM_Device_Type::Tablet}, // 9.7 inches
        {1334, 750, 326, ENUM_Device_Type::Phone},   // 4.7 inches
        {1280, 800, 0, ENUM_Device_Type::Tablet},    // density unknown
    };
    for (auto& c : cases)
        EXPECT_EQ(DeviceTypeChecker::GetDeviceType(c.w, c.h, c.dpi), c.type)
            << c.w << "x" << c.h << " @" << c.dpi;

    Screen::SetSize(2340, 1080);
    SceneObject& phone = SceneObject::Create("Phone");
    SceneObject& tablet = SceneObject::Create("Tablet");
    auto& multi = SceneObject::Create("Multi").AddComponent<MultiCanvas>();
    // The order matters: on this phone-shaped screen the first entry stays active and the second
    // is switched off.
    multi.screenTransfroms = {phone, tablet};
    Step();
    EXPECT_TRUE(phone.activeSelf());
    EXPECT_FALSE(tablet.activeSelf());
}

TEST_F(LayoutTest, TheBarLiftsItsFirstButtonAndSpacesFourOrMore) {
    Screen::SetSize(1920, 1080);
    // Leaves 40 pixels free at the bottom; the expected heights below start from that 40.
    Screen::SetSafeArea(Rect(0, 40, 1920, 1040));
    // Three and four buttons lie on either side of the count at which the bar starts to place and
    // size the buttons itself.
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        SceneObject& canvas = Canvas();
        SceneObject& barObject = SceneObject::Create("Bar", &canvas.transform());
        barObject.AddComponent<RectTransform>();
        SceneObject& bg = SceneObject::Create("Background", &barObject.transform());
        auto& bgRect = bg.AddComponent<RectTransform>();
        bgRect.sizeDelta = {1920, 100};
        bg.AddComponent<Image>();
        auto& bar = barObject.AddComponent<ClearUI>();
        bar.background = bgRect;
        for (int i = 0; i < n; ++i) {
            SceneObject& b = SceneObject::Create("B" + std::to_string(i), &barObject.transform());
            auto& r = b.AddComponent<RectTransform>();
            r.sizeDelta = {120, 100};
            r.SetAnchoredPosition({float(i) * 300, 0});
            bar.interfaceButtons.push_back(r);
        }
        Step();
        EXPECT_EQ(bg.GetComponent<Image>()->color.a, 0);
        auto* first = bar.interfaceButtons[0].get();
        // 40 for the bottom inset plus 0.6 of the height of 100 puts the first button at y = 100,
        // whatever the button count.
        EXPECT_NEAR(first->transform().position().y, 40 + 100 * 0.6f, 0.01f);
        if (n == 3) {
            EXPECT_EQ(bar.offset, 165);
            EXPECT_NEAR(bar.interfaceButtons[2]->anchoredPosition().x, 600, 0.01f); // untouched
        } else {
            EXPECT_NEAR(bar.offset, 132, 0.01f);
            // Multiples of the offset, centred on zero: with 132 the four buttons stand at -198,
            // -66, 66 and 198, replacing the 0, 300, 600 and 900 they were given.
            const float expected[] = {-1.5f, -0.5f, 0.5f, 1.5f};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(bar.interfaceButtons[i]->anchoredPosition().x, expected[i] * bar.offset, 0.01f);
                EXPECT_EQ(bar.interfaceButtons[i]->size(), (Vector2{100, 100}));
            }
            // The background grows to the inset plus 1.2 times the height: 40 + 120 = 160.
            EXPECT_NEAR(bgRect.size().y, 40 + 100 * 1.2f, 0.01f);
        }
        Destroy(canvas);
        Step();
    }
}

TEST_F(LayoutTest, LosingFocusBringsBackOnlyTheShownButtons) {
    SceneObject& canvas = Canvas();
    SceneObject& barObject = SceneObject::Create("Bar", &canvas.transform());
    auto& bar = barObject.AddComponent<ClearUI>();
    SceneObject& shown = SceneObject::Create("Shown", &barObject.transform());
    SceneObject& hidden = SceneObject::Create("Hidden", &barObject.transform());
    bar.interfaceButtons = {shown.AddComponent<RectTransform>(), hidden.AddComponent<RectTransform>()};
    // Switched off before focus is lost, so the bar has to remember which buttons were showing
    // rather than turn them all on again.
    hidden.SetActive(false);
    Step();
    // The hiding happens within this call. No regained focus is sent afterwards: two steps alone
    // bring the button back.
    host().NotifyFocus(false);
    EXPECT_FALSE(shown.activeSelf());
    Step(2);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(LayoutTest, ScreenScaleAndCloseButtonPlacement) {
    auto& scaler = SceneObject::Create("Scaled").AddComponent<ScaleByScreenSize>();
    // Width and height give the 2:1 shape to compare with. 1920x1080 (1.78) and 1280x1024 (1.25)
    // lie below it and get 2, halfway between the two scales; 2340x1080 (2.17) lies above and gets
    // the end scale 3.
    scaler.width = 2;
    scaler.height = 1;
    scaler.startScale = 1;
    scaler.EndScale = 3;
    float scales[3];
    int sizes[3][2] = {{1920, 1080}, {1280, 1024}, {2340, 1080}};
    for (int i = 0; i < 3; ++i) {
        Screen::SetSize(sizes[i][0], sizes[i][1]);
        Step();
        scales[i] = scaler.transform().localScale().x;
    }
    EXPECT_EQ(scales[0], scales[1]); // under 2:1 every screen scales alike
    EXPECT_FLOAT_EQ(scales[0], 2);
    EXPECT_FLOAT_EQ(scales[2], 3);

    class Panel : public ScreenBase {};
    Screen::SetSize(1920, 1080);
    // The top of the safe area is at 1000 on a screen 1080 high, so a button placed from the
    // screen edge would miss the expected spot by 80.
    Screen::SetSafeArea(Rect(0, 0, 1920, 1000));
    SceneObject& canvas = Canvas();
    auto& panel = canvas.AddComponent<Panel>();
    Step(); // no close button: nothing to place
    SceneObject& close = SceneObject::Create("Close", &canvas.transform());
    auto& rect = close.AddComponent<RectTransform>();
    rect.sizeDelta = {100, 100};
    panel.closeButton = rect;
    // The button's position lies 80 in from the safe edges: Right gives (1840, 920) and Left (80,
    // 920). Center keeps the left x and takes half the safe height less 80, so y is 420.
    struct Case {
        TextAlignment alignment;
        Vector2 at;
    } cases[] = {{TextAlignment::Right, {1920 - 80, 1000 - 80}},
                 {TextAlignment::Left, {80, 1000 - 80}},
                 {TextAlignment::Center, {80, 500 - 80}}};
    for (auto& c : cases) {
        panel.closeButtonAlignment = c.alignment;
        Step();
        EXPECT_NEAR(close.transform().position().x, c.at.x, 0.5f);
        EXPECT_NEAR(close.transform().position().y, c.at.y, 0.5f);
    }
}

TEST_F(LayoutTest, BlocksLineUpTheirChildren) {
    Screen::SetSize(1920, 1080);
    // The row is 400 wide, so its edges are at -200 and 200, and a cell of 100 flush with an edge
    // has its centre at 150 or -150. Left starts at 150 and goes on leftwards to 50, Right mirrors
    // that, and Center puts the pair evenly around zero with the first cell at 50.
    struct Case {
        TextAlignment alignment;
        float first, second; // child x relative to the parent
    } cases[] = {
        {TextAlignment::Left, 150, 50}, {TextAlignment::Right, -150, -50}, {TextAlignment::Center, 50, -50}};
    for (auto& c : cases) {
        SceneObject& canvas = Canvas();
        SceneObject& row = SceneObject::Create("Row", &canvas.transform());
        row.AddComponent<RectTransform>().sizeDelta = {400, 100};
        auto& block = row.AddComponent<UIBlock>();
        block.canvas = canvas.GetComponent<host::Canvas>();
        block.lineAlignment = c.alignment;
        std::vector<SceneObject*> children;
        for (int i = 0; i < 2; ++i) {
            SceneObject& child = SceneObject::Create("Cell", &row.transform());
            child.AddComponent<RectTransform>().sizeDelta = {100, 100};
            child.AddComponent<UIBlock>();
            children.push_back(&child);
        }
        // Init links the row with its child blocks in both directions. It runs before Sort, which
        // then moves those children.
        block.Init();
        ASSERT_EQ(block.childBlocks.size(), 2u);
        EXPECT_EQ(block.childBlocks[0]->parentBlock.get(), &block);
        block.Sort();
        float x0 = row.transform().position().x;
        EXPECT_NEAR(children[0]->transform().position().x - x0, c.first, 0.01f);
        EXPECT_NEAR(children[1]->transform().position().x - x0, c.second, 0.01f);
        Destroy(canvas);
        Step();
    }
}

} // namespace
