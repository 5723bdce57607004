/*
 * Checks which pictures the asset store drops once a scene is gone, and that one texture can be
 * drawn with several tints. Scenes and a template hold textures through their sprites, while the
 * test watches them through weak pointers that keep nothing alive. Each round loads scene 1, takes
 * the weak pointers, moves to scene 2 and lets frames pass before looking at what expired.
 * Survivors are compared by pointer, since a reloaded copy would have the same pixels.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// One solid colour, so whatever size it is drawn at, a pixel in the middle tells whether it was
// drawn.
const char* kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
  <rect width="20" height="20" fill="#ff0000"/></svg>)";
// White multiplied by a tint gives the tint itself, so the expected pixels are the plain tint
// colours.
const char* kWhite = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
  <rect width="20" height="20" fill="#ffffff"/></svg>)";

// Pictures under the test's own asset folder; scene 1 draws "old", "flag" (a PNG asked for at
// two sizes) and "shared", scene 2 draws "shared", the template "Kept" draws "kept".
class TextureReleaseTest : public vroomtest::OwnAssetsTest {
protected:
    void SetUp() override {
        OwnAssetsTest::SetUp();
        std::filesystem::create_directories(assetFolder() / "art");
        for (const char* name : {"old", "shared", "kept"})
            std::ofstream(assetFolder() / "art" / (std::string(name) + ".svg")) << kRed;
        // The PNG is a raster of 8 by 4 pixels, so it takes the image loader's way in place of the
        // SVG one.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        // IMG_SavePNG answers 0 on success. A fatal failure in SetUp keeps the test body from
        // running without its picture.
        ASSERT_EQ(IMG_SavePNG(s, (assetFolder() / "art" / "flag.png").c_str()), 0);
        SDL_FreeSurface(s);

        auto& scenes = host().scenes();
        // The builders create their objects when a scene is loaded, by which time the files
        // written above exist.
        scenes.Register(1, "Old", [](Scene&) {
            Show("art/old");
            Show("art/flag", 16);
            Show("art/flag", 32);
            Show("art/shared");
        });
        scenes.Register(2, "New", [](Scene&) { Show("art/shared"); });
        host().assets().RegisterTemplate("Kept", [](SceneObject& root) {
            root.AddComponent<SpriteRenderer>().sprite =
                MakeSprite("kept", {1, 1}, Color::white(), assets().LoadTexture("art/kept", 0, 32));
        });
    }
    // The sprite keeps the texture in use for as long as its object lives. The default height
    // equals the one in Held, so both ask for the same picture.
    static void Show(const std::string& path, int height = 32) {
        SceneObject::Create(path).AddComponent<SpriteRenderer>().sprite =
            MakeSprite(path, {1, 1}, Color::white(), assets().LoadTexture(path, 0, height));
    }
    // The strong pointer from LoadTexture ends with this call, so the test itself never keeps a
    // picture alive.
    static std::weak_ptr<TextureData> Held(const std::string& path, int height = 32) {
        return assets().LoadTexture(path, 0, height);
    }
};

TEST_F(TextureReleaseTest, PicturesOnlyTheUnloadedSceneDrewAreLetGoAndTheRestStayTheSameObjects) {
    // The menu's way (one scene replacing another) and the scene changer's (the next scene
    // added, then the old one unloaded).
    ASSERT_TRUE(assets().LoadTemplate("Kept"));
    // The second round starts with scene 2 still loaded from the first; loading scene 1 replaces
    // it and brings "old" and "flag" back.
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive ? "additive load, then unload" : "single load");
        host().scenes().Load(1);
        Step(2);
        auto old = Held("art/old"), flag = Held("art/flag"), shared = Held("art/shared"),
             kept = Held("art/kept");
        // Makes sure that a pointer found expired later was let go by the unload and had not been
        // dead from the start.
        ASSERT_FALSE(old.expired() || flag.expired() || shared.expired() || kept.expired());

        if (additive) {
            host().scenes().Load(2, LoadMode::Additive);
            // Lets the added scene come up before the old one goes, so "shared" is in use
            // throughout.
            Step();
            host().scenes().UnloadAsync(1);
        } else {
            host().scenes().Load(2);
        }
        // The old scene's objects go at the end of a frame; its pictures stay until then.
        Step(2);
        EXPECT_TRUE(old.expired());
        EXPECT_TRUE(flag.expired()) << "a PNG under two sizes is still held only by the store";
        EXPECT_FALSE(shared.expired());
        // Loading it again must give the very object scene 2 is drawing, not a second copy.
        EXPECT_EQ(assets().LoadTexture("art/shared", 0, 32), shared.lock());
        EXPECT_FALSE(kept.expired()) << "a template's picture stays with the template";
        EXPECT_EQ(assets().LoadTexture("art/kept", 0, 32), kept.lock());

        // Asked for again, a picture let go is drawn anew at the size asked.
        Texture again = assets().LoadTexture("art/old", 0, 32);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->height(), 32);
        EXPECT_EQ(again->GetPixel(16, 16), (Color32{255, 0, 0, 255}));
    }
}

TEST_F(TextureReleaseTest, APictureDrawnTwiceInACameraShotKeepsEachSpritesTint) {
    std::ofstream(assetFolder() / "art" / "white.svg") << kWhite;
    Screen::SetSize(320, 180);
    Camera& camera = AddMainCamera();
    camera.backgroundColor = Color::black();
    // All three sprites share this one texture, so a tint stored on the texture and not applied
    // per draw would colour the others too.
    Texture white = assets().LoadTexture("art/white", 0, 32);
    const struct {
        float x;
        Color tint;
    } sprites[] = {{-4, Color::white()}, {0, Color(1, 0, 0, 1)}, {4, Color(0, 1, 0, 1)}};
    for (const auto& s : sprites) {
        auto& o = SceneObject::Create("tile");
        o.transform().SetLocalPosition({s.x, 0, 0});
        o.AddComponent<SpriteRenderer>().sprite = MakeSprite("tile", {2, 2}, s.tint, white);
    }
    // 18 pixels a unit, the screen's middle at (160, 90).
    Texture shot = Graphics::RenderCamera(camera);
    // Four units are 72 pixels, which puts the tile centres at x = 88, 160 and 232. Each tile is 2
    // units, or 36 pixels, wide, so they do not touch and each sample lies well inside its own
    // tile.
    EXPECT_EQ(shot->GetPixel(160 - 4 * 18, 90), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot->GetPixel(160, 90), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel(160 + 4 * 18, 90), (Color32{0, 255, 0, 255}));
}

} // namespace
