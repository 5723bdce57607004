// The fire game's pictures: each drawing loads as a real picture in its own proportions, the
// button icons are white on clear so a tint colours them, each fire engine paint is the stock
// drawing with only the paint changed, and the dirty look leaves the window clear.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Texture.h"
#include "tests/support/DrawingCounts.h"
#include "tests/support/HostFixture.h"

namespace {

class FireArtTest : public vroomtest::HostTest {};

struct Drawing {
    const char* name;
    int width, height;                         // the viewBox
    enum Kind { picture, overlay, icon } kind; // an overlay lies over a bigger picture's box
};
const Drawing kDrawings[] = {
    {"fire_house_cottage", 200, 200, Drawing::picture},
    {"fire_house_bakery", 240, 200, Drawing::picture},
    {"fire_house_tower", 140, 260, Drawing::picture},
    {"fire_flame", 100, 140, Drawing::picture},
    {"fire_smoke", 160, 110, Drawing::picture},
    {"fire_hose", 200, 100, Drawing::picture},
    {"fire_extinguisher", 160, 160, Drawing::picture},
    {"fire_water", 40, 60, Drawing::picture},
    {"fire_foam", 60, 60, Drawing::picture},
    {"fire_stage", 480, 270, Drawing::picture},
    {"fire_station", 300, 220, Drawing::picture},
    {"fire_location", 200, 120, Drawing::picture},
    {"fireman", 140, 220, Drawing::picture},
    {"fireman_helmet", 140, 220, Drawing::overlay},
    {"fire_engine_paint_blue", 200, 100, Drawing::picture},
    {"fire_engine_paint_green", 200, 100, Drawing::picture},
    {"fire_engine_paint_yellow", 200, 100, Drawing::picture},
    {"fire_engine_paint_purple", 200, 100, Drawing::picture},
    {"fire_engine_paint_orange", 200, 100, Drawing::picture},
    {"dirt_fire_engine", 200, 100, Drawing::picture},
    {"icon_house", 100, 100, Drawing::icon},
    {"icon_fireman", 100, 100, Drawing::icon},
    {"icon_hose", 100, 100, Drawing::icon},
    {"icon_extinguisher", 100, 100, Drawing::icon},
    {"icon_swap", 100, 100, Drawing::icon},
};

TEST_F(FireArtTest, EveryDrawingLoadsInItsProportions) {
    for (const Drawing& d : kDrawings) {
        SCOPED_TRACE(d.name);
        const vroomtest::DrawingCounts c = vroomtest::CountDrawing(d.name, d.width, d.height);
        ASSERT_TRUE(c.loaded);
        // A picture, not a few stray strokes.
        EXPECT_GT(c.opaque, c.area / (d.kind == Drawing::overlay ? 40 : 10));
        if (d.kind == Drawing::icon) {
            EXPECT_LT(c.opaque, c.area * 3 / 4); // a shape on clear, not a tile
            EXPECT_EQ(c.notWhite, 0);
        }
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The tuning garage swaps the body for these, so anything but the paint would jump.
TEST_F(FireArtTest, EachPaintIsTheFireEngineWithOnlyItsTwoPaintFillsChanged) {
    const std::string stock = "fill=\"#d9231d\"";
    auto text = host::assets().LoadText("art/fire_engine.svg");
    ASSERT_TRUE(text);
    const std::vector<std::string> original = Lines(*text);
    std::set<std::string> paints;
    for (const char* paint : {"blue", "green", "yellow", "purple", "orange"}) {
        SCOPED_TRACE(paint);
        auto copyText = host::assets().LoadText(std::string("art/fire_engine_paint_") + paint + ".svg");
        ASSERT_TRUE(copyText);
        const std::vector<std::string> copy = Lines(*copyText);
        ASSERT_EQ(copy.size(), original.size());
        std::set<std::string> fills;
        int changed = 0;
        for (std::size_t i = 0; i < copy.size(); ++i) {
            if (copy[i] == original[i]) continue;
            ++changed;
            const std::size_t at = original[i].find(stock);
            ASSERT_NE(at, std::string::npos) << original[i];
            const std::string fill = copy[i].substr(at, stock.size());
            EXPECT_EQ(copy[i].substr(0, at) + stock + copy[i].substr(at + stock.size()), original[i]);
            fills.insert(fill);
        }
        EXPECT_EQ(changed, 2);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_NE(*fills.begin(), stock);
        EXPECT_TRUE(paints.insert(*fills.begin()).second) << *fills.begin() << " twice";
    }
}

// The window has its own dirt and the wheels turn, so the dirty look leaves both clear.
TEST_F(FireArtTest, TheDirtyFireEngineCoversTheBodyButNotTheWindowOrWheels) {
    host::Texture t = host::assets().LoadTexture("art/dirt_fire_engine", 400, 200);
    ASSERT_TRUE(t);
    // In drawing units, y down; the texture's rows run bottom to top.
    auto alphaAt = [&](int x, int y) { return t->GetPixel(x * 2, t->height() - 1 - y * 2).a; };
    EXPECT_EQ(alphaAt(165, 48), 0);     // the window
    EXPECT_EQ(alphaAt(33, 100 - 8), 0); // a wheel below the body's bottom line
    EXPECT_GT(alphaAt(100, 90), 60);    // the lower body
    EXPECT_GT(alphaAt(185, 80), 60);    // the cab's door
    EXPECT_EQ(alphaAt(80, 10), 0);      // above the ladder
}

} // namespace
