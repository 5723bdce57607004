/*
 * Plays the app from end to end: splash, menu, a game and back, then a look at the drawn menu and
 * a run of the built program. The first two tests work inside the host, stepping frames until a
 * condition holds, because loading and fading take a varying number of them. The scene change
 * hands its state over through stored settings, which the first test writes and reads directly.
 * The last test starts a separate process and can judge it only by exit code and log.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/render/Graphics.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/SceneChangeController.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class ShellFlowTest : public ShellTest {
protected:
    // From the splash, as the app starts, until the carousel takes taps.
    void StartApp() {
        // Scene 0 moves on to the menu by itself. The active scene number alone is not enough to
        // wait for, since the carousel is built and made active after that.
        host().scenes().Load(0);
        ASSERT_TRUE(StepUntil(
            [&] {
                return host().scenes().ActiveNumber() == 1 && Carousel() && Carousel()->start &&
                       Carousel()->isActive;
            },
            Frames{600}));
    }
};

TEST_F(ShellFlowTest, SplashMenuGameAndBackWithTheSameGameCentredAndTheRoundsStarsAdded) {
    settings().SetInt("CoinData", 5);
    StartApp();
    ScreenScroll* menu = Carousel();
    // The index and the game number are kept as plain values because the menu scene, and the
    // carousel with it, is unloaded before they are compared. After the return Carousel() is asked
    // again for the new one.
    int centred = Centred();
    int game = menu->scrollItems[centred].gameIndex;
    Tap(ScreenOfItem(centred));
    EXPECT_FALSE(ScreenScroll::menuActive());

    // The game scene becomes the active scene while the screenshot covers the change.
    ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == game; }, Frames{400}));
    auto covers = FindComponents<DrowGUI>();
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_TRUE(covers[0]->texture);
    // The cover has moved into the new scene; left in the menu's, it would vanish with the unload
    // instead of fading out.
    EXPECT_EQ(covers[0]->object().scene(), host().scenes().Active());
    StepSeconds(0.5f);
    EXPECT_EQ(host().scenes().Find(1), nullptr);
    for (auto* cover : FindComponents<DrowGUI>())
        EXPECT_FLOAT_EQ(cover->color.a, 0); // faded out

    // The round's stars, as the game's wallet writes them.
    settings().SetInt("LastCoinData", 7);

    BackButtonController& back = *BackButtonController::instance();
    ASSERT_TRUE(back.rectTransform);
    EXPECT_TRUE(back.rectTransform->object().activeInHierarchy());
    EXPECT_EQ(back.previusSceneIndex, 1); // from the game's marker
    Tap(UiSystem::ScreenPointOf(back.rectTransform->object()));
    // The carousel must have started as well, because its centred item is read next.
    ASSERT_TRUE(StepUntil(
        [&] { return host().scenes().ActiveNumber() == 1 && Carousel() && Carousel()->start; }, Frames{60}));
    EXPECT_EQ(settings().GetInt("Menu_next", 0), 1);
    EXPECT_EQ(Centred(), centred);
    EXPECT_EQ(Carousel()->scrollItems[Centred()].gameIndex, game);
    EXPECT_FALSE(back.rectTransform->object().activeInHierarchy()); // hidden in the menu

    auto* coins = FindComponent<MenuCoinPresenter>();
    ASSERT_NE(coins, nullptr);
    // The stars are counted in by an animation, so the totals are read only when it has ended.
    ASSERT_TRUE(StepUntil([&] { return !coins->inAnimation(); }, Frames{400}));
    // The 5 stored at the start plus the round's 7.
    EXPECT_EQ(settings().GetInt("CoinData", 0), 12);
    // The default of -1 tells a stored 0 from a missing entry: the round's stars must be cleared,
    // or they would be added again on the next visit.
    EXPECT_EQ(settings().GetInt("LastCoinData", -1), 0);
    EXPECT_EQ(coins->coinTextField->text, "12");
    EXPECT_TRUE(ScreenScroll::menuActive());
}

TEST_F(ShellFlowTest, TheMenuIsARealPictureWithTheCentredVehicleWhereItStands) {
    StartApp();
    StepSeconds(1.2f); // the sky colour has faded in
    Graphics& g = Graphics::Get();
    Step();
    Texture frame = g.ReadPixels();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 1920);
    std::set<std::uint32_t> colours;
    // Samples a coarse grid instead of every pixel; more than five different colours rule out a
    // blank or single-colour frame.
    for (int y = 0; y < frame->height(); y += 37)
        for (int x = 0; x < frame->width(); x += 41) {
            Color32 c = frame->GetPixel(x, y);
            // Packs red, green and blue into one number and leaves alpha out, so the set counts
            // visible colours only.
            colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 5u); // sky, planet, scenery, vehicles, counter

    // The centred vehicle's drawing is on the screen where the vehicle stands: a point of the
    // drawing inside a patch of one colour shows that colour.
    Transform& item = *Carousel()->scrollItems[Centred()].transform;
    const SpriteData& sprite = *item.object().GetComponent<SpriteRenderer>()->sprite;
    const TextureData& drawing = *sprite.texture;
    // True when the 9 x 9 pixels around the point share one opaque colour. Such a patch tolerates
    // scaling and rounding to a neighbouring pixel, and nothing behind the vehicle shows through.
    auto flat = [&](int x, int y) {
        Color32 c = drawing.GetPixel(x, y);
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (drawing.GetPixel(x + dx, y + dy) != c) return false;
        return c.a == 255;
    };
    int tx = drawing.width() / 2, ty = drawing.height() / 2;
    // Searches outward from the middle in rings one pixel apart. The 64 steps of 1/10.2 radian
    // make almost a full turn (63 / 10.2 = 6.18 of 6.28), and both loops stop at the first flat
    // point.
    for (int r = 0; r < drawing.height() / 2 && !flat(tx, ty); ++r)
        for (int k = 0; k < 64 && !flat(tx, ty); ++k) {
            tx = drawing.width() / 2 + int(float(r) * std::cos(float(k) / 10.2f));
            ty = drawing.height() / 2 + int(float(r) * std::sin(float(k) / 10.2f));
        }
    ASSERT_TRUE(flat(tx, ty)) << "no patch of one colour in the drawing";
    // From pixel to sprite space, with the origin in the sprite's middle; the 0.5 aims at the
    // pixel's centre. For a drawing 200 wide and a sprite 2 units wide, pixel 100 gives 100.5 /
    // 200 * 2 - 1 = 0.005.
    Vector3 local{(float(tx) + 0.5f) / float(drawing.width()) * sprite.size.x - sprite.size.x / 2,
                  (float(ty) + 0.5f) / float(drawing.height()) * sprite.size.y - sprite.size.y / 2, 0};
    Vector2 at = ScreenOf(item.TransformPoint(local));
    Color32 car = frame->GetPixel(int(at.x), int(at.y));
    Color32 want = drawing.GetPixel(tx, ty);
    // A few steps of difference per channel are allowed for filtering and blending.
    EXPECT_NEAR(car.r, want.r, 6);
    EXPECT_NEAR(car.g, want.g, 6);
    EXPECT_NEAR(car.b, want.b, 6);
}

TEST(ShellAppTest, TheHeadlessAppReachesTheMenuAndExitsCleanly) {
    // The process id keeps runs going on at the same time from sharing a data directory or log.
    std::string dir = testing::TempDir() + "vroom-shell-app-" + std::to_string(::getpid());
    std::string out = dir + ".log";
    // Errors are sent to the same log as normal output, so a failing run shows both.
    std::string cmd =
        std::string(VROOM_BINARY) + " --headless --frames 600 --data-dir " + dir + " > " + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0);
    std::FILE* f = std::fopen(out.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string log;
    char buf[4096];
    // Reads in blocks until fread returns 0; only the n bytes read are appended.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        log.append(buf, n);
    std::fclose(f);
    EXPECT_NE(log.find("active scene: 0 -> 1"), std::string::npos) << log;
    EXPECT_NE(log.find("main menu ready: 22 games"), std::string::npos);
    std::remove(out.c_str());
    std::system(("rm -rf " + dir).c_str());
}

} // namespace
