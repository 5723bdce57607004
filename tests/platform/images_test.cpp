#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include "platform/core/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// Pictures under the test's own asset folder, drawn by a camera 10 units high on a 320 x 180
// screen (18 pixels a unit).
class ImagesTest : public vroomtest::OwnAssetsTest {
protected:
    void SetUp() override {
        OwnAssetsTest::SetUp();
        std::filesystem::create_directories(assetFolder() / "art");
        Screen::SetSize(320, 180);
        AddMainCamera().backgroundColor = Color::black();
        Graphics::Get();
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(assetFolder() / "art" / name, std::ios::binary) << bytes;
    }
    // A PNG written by SDL_image itself: its left half red, its right half blue, 8 x 4.
    void WritePng(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_Rect right{4, 0, 4, 4};
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s, (assetFolder() / "art" / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    void Show(const Texture& t, Vector2 size, Vector3 at = {0, 0, 0}) {
        auto& o = SceneObject::Create("picture");
        o.transform().SetLocalPosition(at);
        o.AddComponent<SpriteRenderer>().sprite = MakeSprite("picture", size, Color::white(), t);
    }
};

bool Near(Color32 a, Color32 b, int by = 12) {
    return std::abs(a.r - b.r) < by && std::abs(a.g - b.g) < by && std::abs(a.b - b.b) < by;
}

const char* kGreenOverYellow =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <rect x="0" y="0" width="40" height="10" fill="#00ff00"/>
  <rect x="0" y="10" width="40" height="10" fill="#ffff00"/>
</svg>)";

TEST_F(ImagesTest, APngAndAnSvgLoadByAssetPathAndDrawTheirPixels) {
    WritePng("flag.png");
    Write("bands.svg", kGreenOverYellow);
    Texture png = host().assets().LoadTexture("art/flag");
    Texture svg = host().assets().LoadTexture("art/bands", 0, 64);
    ASSERT_TRUE(png && svg);
    EXPECT_EQ(png->width(), 8);
    EXPECT_EQ(png->height(), 4);
    // Drawn at the asked height, the width following the drawing's proportions.
    EXPECT_EQ(svg->width(), 128);
    EXPECT_EQ(svg->height(), 64);
    // Kept by path and size: the same picture again, another drawing for another size; a PNG
    // has one size whatever is asked.
    EXPECT_EQ(host().assets().LoadTexture("art/bands", 0, 64), svg);
    EXPECT_EQ(host().assets().LoadTexture("art/bands", 0, 32)->height(), 32);
    EXPECT_EQ(host().assets().LoadTexture("art/flag", 0, 64), png);

    // The PNG on the left of the screen, the SVG on the right: rows run bottom to top.
    Show(png, {6, 3}, {-4, 0, 0});
    Show(svg, {6, 3}, {4, 0, 0});
    Step();
    auto& g = Graphics::Get();
    EXPECT_TRUE(Near(g.PixelAt(160 - 4 * 18 - 30, 90), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(g.PixelAt(160 - 4 * 18 + 30, 90), Color32{0, 0, 255, 255}));
    EXPECT_TRUE(Near(g.PixelAt(160 + 4 * 18, 90 + 12), Color32{0, 255, 0, 255}));
    EXPECT_TRUE(Near(g.PixelAt(160 + 4 * 18, 90 - 12), Color32{255, 255, 0, 255}));
}

TEST_F(ImagesTest, PathsOutsideTheAssetFolderMissingAndBrokenFilesGiveNoPictureAndALogLine) {
    std::ofstream(dataDir / "secret.png", std::ios::binary) << "outside";
    Write("broken.png", "\x89PNG not really");
    const struct {
        std::string path;
        std::string logged;
    } cases[] = {
        {"../secret", "asset path refused"},
        {"art/../../secret", "asset path refused"},
        {(dataDir / "secret.png").string(), "asset path refused"},
        {"art\\..\\..\\secret", "asset path refused"},
        {"", "asset path refused"},
        {"art/nothing", "picture not found: art/nothing"},
        {"art/broken", "picture not decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host().assets().LoadTexture(c.path, 0, 16), nullptr);
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(ImagesTest, ScreenshotsAreCompressedPngsThatReadBackWithTheSamePixels) {
    Write("bands.svg", kGreenOverYellow);
    Show(host().assets().LoadTexture("art/bands", 0, 40), {8, 4});
    Step();
    auto file = dataDir / "shot.png";
    ASSERT_TRUE(Graphics::Get().SaveScreenshot(file));
    // Far under the 3 bytes a pixel of an uncompressed picture.
    EXPECT_LT(std::filesystem::file_size(file), 320u * 180u);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, 320);
    ASSERT_EQ(rgba->h, 180);
    Texture drawn = Graphics::Get().ReadPixels();
    int differing = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * rgba->pitch + x * 4;
            Color32 want = drawn->GetPixel(x, rgba->h - 1 - y);
            if (p[0] != want.r || p[1] != want.g || p[2] != want.b || p[3] != 255) ++differing;
        }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(differing, 0);
}

// A picture of two pixels, black and white, stretched over 180 screen pixels: smoothed it
// shades from one to the other, kept crisp it jumps.
TEST_F(ImagesTest, ScaledPicturesAreSmoothedUnlessTheyAskForNearestPixels) {
    Texture t = MakeTexture(2, 1, Color32{0, 0, 0, 255});
    t->SetPixel(1, 0, Color32{255, 255, 255, 255});
    t->Apply();
    Show(t, {10, 2});
    auto greys = [&] {
        Step();
        int n = 0;
        for (int x = 100; x < 220; ++x) {
            int r = Graphics::Get().PixelAt(x, 90).r;
            if (r > 40 && r < 215) ++n;
        }
        return n;
    };
    EXPECT_GT(greys(), 40);
    t->filter = TextureFilter::Nearest;
    t->Apply();
    EXPECT_EQ(greys(), 0);
}

} // namespace
