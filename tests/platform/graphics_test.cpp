/*
 * These tests draw small scenes and judge them by the colour of single pixels. The fixture sets a
 * 320 by 180 screen and a camera with a blue background, so blue at a probed pixel means that
 * nothing was drawn there. A test adds its boxes, canvas or masks, calls Step to get a frame
 * drawn, and only then reads pixels from the output or from a texture returned by a camera render.
 * Changes made after a Step need another Step before they can be seen, as the mask test does when
 * it narrows its ranges.
 */
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/Ui.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class GraphicsTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Screen::SetSize(320, 180);
        camera = &AddMainCamera();
        camera->backgroundColor = Color::blue();
        Graphics::Get();
    }
    // The sprite is 2 by 2 world units, so at 18 pixels a unit a box is 36 pixels wide: one at the
    // origin covers about x 142 to 178 around the middle pixel (160, 90).
    SpriteRenderer& Box(Vector3 at, Color c, int order = 0) {
        auto& o = SceneObject::Create("box");
        o.transform().SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = MakeSprite("box", {2, 2});
        r.color = c;
        r.sortingOrder = order;
        return r;
    }
    Camera* camera = nullptr;
};

// Channels may differ by up to 2, which leaves room for rounding in drawing and colour conversion.
// Alpha is not compared, so a test that cares about it must check it separately.
bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) < 3 && std::abs(a.g - b.g) < 3 && std::abs(a.b - b.b) < 3;
}

TEST_F(GraphicsTest, SpritesAreDrawnInOrderOverTheCameraBackground) {
    // The red box is made first but has the higher order. If creation order decided, the green one
    // would cover it and the middle pixel would fail.
    Box({0, 0, 0}, Color::red(), 1);
    Box({0.5f, 0, 0}, Color::green(), 0); // lower order: under the red one
    Step();
    auto& g = Graphics::Get();
    EXPECT_TRUE(Near(g.PixelAt(160, 90), Color32(Color::red())));
    EXPECT_TRUE(Near(g.PixelAt(2, 2), Color32(Color::blue())));
    // The green box shows right of the red one: 1 world unit is 18 pixels at this size.
    EXPECT_TRUE(Near(g.PixelAt(160 + 25, 90), Color32(Color::green())));
}

TEST_F(GraphicsTest, CanvasImagesCoverTheWorld) {
    Box({0, 0, 0}, Color::red());
    auto& canvas = SceneObject::Create("Canvas").AddComponent<Canvas>();
    auto& img = SceneObject::Create("panel", &canvas.transform());
    // The panel has to cover the middle pixel yet end before x = 175, where the red box, reaching
    // to about 178, must still show beside it.
    img.AddComponent<RectTransform>().sizeDelta = {20, 20};
    img.AddComponent<Image>().color = Color::white();
    Step();
    EXPECT_TRUE(Near(Graphics::Get().PixelAt(160, 90), Color32{255, 255, 255, 255}));
    EXPECT_TRUE(Near(Graphics::Get().PixelAt(160 + 15, 90), Color32(Color::red())));
}

struct Overlay : Component {
    Texture texture = MakeTexture(2, 2, Color32{255, 255, 0, 255});
    // The rectangle is as large as the whole screen, so after the gui pass no pixel of the scene
    // should be left visible.
    void OnGui() override { Graphics::Get().DrawTexture(Rect{0, 0, 320, 180}, texture, Color(1, 1, 1, 1)); }
};

TEST_F(GraphicsTest, TheGuiPassDrawsOverEverythingAndCamerasRenderAlone) {
    Box({0, 0, 0}, Color::red());
    auto& overlay = SceneObject::Create("FakeScreen").AddComponent<Overlay>();
    Step();
    EXPECT_TRUE(Near(Graphics::Get().PixelAt(160, 90), Color32{255, 255, 0, 255}));
    // The same pixel that was yellow on the screen must be red here: rendering one camera into a
    // texture leaves the gui pass out. The corner is checked for alpha 255 because no box reaches
    // it, so the bare background must come out opaque as well.
    Texture shot = Graphics::Get().RenderCamera(*camera);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_TRUE(Near(shot->GetPixel(160, 90), Color32(Color::red())));
    EXPECT_EQ(shot->GetPixel(0, 0).a, 255);
    (void)overlay;
}

TEST_F(GraphicsTest, ScreenshotsAsPngAndBmp) {
    Box({0, 0, 0}, Color::red());
    Step();
    auto png = dataDir / "shot.png";
    auto bmp = dataDir / "shot.bmp";
    // The two paths differ only in their extension, so that alone selects the file format.
    ASSERT_TRUE(Graphics::Get().SaveScreenshot(png));
    ASSERT_TRUE(Graphics::Get().SaveScreenshot(bmp));
    std::ifstream f(png, std::ios::binary);
    char sig[8];
    f.read(sig, 8);
    // A PNG file starts with an eight-byte signature whose first byte is not text; the three bytes
    // after it spell PNG, hence the offset of 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    // Compressed: a flat picture takes far less than its 3 bytes a pixel.
    EXPECT_LT(std::filesystem::file_size(png), 320u * 180u);
    EXPECT_GT(std::filesystem::file_size(bmp), 1000u);
}

} // namespace

#include "platform/text/RichText.h"

namespace {

TEST_F(GraphicsTest, TextsAreDrawnWithTheSystemFont) {
    auto& canvas = SceneObject::Create("Canvas").AddComponent<Canvas>();
    auto& label = SceneObject::Create("label", &canvas.transform());
    label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<RichText>();
    text.text = "WWW";
    text.fontSize = 40;
    text.color = Color::white();
    Step();
    // The count covers a window of 80 by 40 pixels around the middle of the screen, where the
    // label is expected. A pixel counts only if red, green and blue are all above 200, so the blue
    // background, strong in one channel only, adds nothing.
    auto shot = Graphics::Get().ReadPixels();
    int white = 0;
    for (int y = 70; y < 110; ++y)
        for (int x = 120; x < 200; ++x)
            if (shot->GetPixel(x, y).r > 200 && shot->GetPixel(x, y).b > 200 && shot->GetPixel(x, y).g > 200)
                ++white;
    // The skip comes after the frame is drawn, so a machine without the font still runs the text
    // drawing and gives up only the pixel count.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "no DejaVu font installed";
    EXPECT_GT(white, 50);
}

// A mask shows masked sprites only inside it (or only outside), leaves others alone, and with
// a custom range acts only on the orders inside the range.
TEST_F(GraphicsTest, SpriteMasksCutTheirSpritesInsideOrOutside) {
    // The red box spans x from -4 to -2 and the green one from 2 to 4. Each mask is one unit wide,
    // so it covers one half of its box and leaves the other half to show the opposite result.
    auto& inside = Box({-3, 0, 0}, Color::red());
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto& outside = Box({3, 0, 0}, Color::green());
    outside.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    auto mask = [](Vector3 at) -> SpriteMask& {
        auto& o = SceneObject::Create("mask");
        o.transform().SetLocalPosition(at);
        auto& m = o.AddComponent<SpriteMask>();
        m.sprite = MakeSprite("mask", {1, 1});
        return m;
    };
    mask({-3.5f, 0, 0}); // over the red box's left half
    mask({3.5f, 0, 0});  // over the green box's right half
    Step();
    auto& g = Graphics::Get();
    auto px = [&](float x, float y) { // world to output pixels: 18 px a unit, y down
        return g.PixelAt(int(160 + x * 18), int(90 - y * 18));
    };
    EXPECT_TRUE(Near(px(-3.5f, 0), Color32(Color::red())));
    EXPECT_TRUE(Near(px(-2.5f, 0), Color32(Color::blue()))); // outside every mask: hidden
    EXPECT_TRUE(Near(px(3.5f, 0), Color32(Color::blue())));  // under the mask: hidden
    EXPECT_TRUE(Near(px(2.5f, 0), Color32(Color::green())));

    // A custom range that ends below the red box's order lets it show nowhere.
    for (SpriteMask* m : FindComponents<SpriteMask>()) {
        m->isCustomRangeActive = true;
        m->backSortingOrder = -2;
        m->frontSortingOrder = -1;
    }
    Step();
    EXPECT_TRUE(Near(px(-3.5f, 0), Color32(Color::blue())));
    // The green box has order 0, outside the range -2 to -1, so the mask no longer acts on it and
    // the half that was hidden before shows again.
    EXPECT_TRUE(Near(px(3.5f, 0), Color32(Color::green())));
}

} // namespace
