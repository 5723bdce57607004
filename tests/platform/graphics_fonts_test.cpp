#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/text/RichText.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class FontsTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
            GTEST_SKIP() << "no DejaVu font installed";
        Build();
    }
    // A camera over a white word in the world.
    void Build() {
        Screen::SetSize(320, 180);
        camera = &AddMainCamera();
        camera->backgroundColor = Color::black();
        auto& text = SceneObject::Create("word").AddComponent<RichText>();
        text.text = "WWW";
        text.fontSize = 170; // about 30 pixels high
        text.color = Color::white();
    }
    static int WhitePixels(const Texture& t) {
        int n = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x)
                if (t->GetPixel(x, y).r > 200 && t->GetPixel(x, y).g > 200) ++n;
        return n;
    }
    Camera* camera = nullptr;
};

// Every font is closed with the drawing module that opened it, and the font engine with it.
TEST_F(FontsTest, TheFontEngineClosesWithTheLastOwnerOfItsFonts) {
    Step();
    EXPECT_GT(WhitePixels(Graphics::RenderCamera(*camera)), 50);
    EXPECT_GT(TTF_WasInit(), 0);

    Restart();
    EXPECT_EQ(TTF_WasInit(), 0);

    // A new run opens them again.
    Build();
    Step();
    EXPECT_GT(WhitePixels(Graphics::RenderCamera(*camera)), 50);
}

} // namespace
