// The boat game's pictures: each drawing loads as a real, coloured picture in its own
// proportions, and the button icons are white on clear so a tint colours them.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assets.h"
#include "platform/render/Texture.h"
#include "tests/support/HostFixture.h"

namespace {

class BoatArtTest : public vroomtest::HostTest {};

struct Drawing {
    const char* name;
    int width, height;                         // the viewBox
    enum Kind { picture, overlay, icon } kind; // an overlay lies over its boat, mud only on the hull
};
const Drawing kDrawings[] = {
    {"boat_speed", 200, 100, Drawing::picture},      {"boat_yacht", 200, 100, Drawing::picture},
    {"boat_captain", 80, 100, Drawing::picture},     {"boat_diver", 120, 160, Drawing::picture},
    {"water_wave", 160, 60, Drawing::picture},       {"water_buoy", 60, 100, Drawing::picture},
    {"water_island", 240, 120, Drawing::picture},    {"aquarium_backdrop", 480, 270, Drawing::picture},
    {"fish_orange", 120, 80, Drawing::picture},      {"fish_blue", 120, 80, Drawing::picture},
    {"fish_yellow", 120, 80, Drawing::picture},      {"dirt_boat", 600, 280, Drawing::overlay},
    {"dirt_boat_speed", 600, 280, Drawing::overlay}, {"dirt_boat_yacht", 600, 280, Drawing::overlay},
    {"icon_dive", 100, 100, Drawing::icon},          {"icon_waves", 100, 100, Drawing::icon},
    {"icon_bubbles", 100, 100, Drawing::icon},       {"icon_boat_tug", 100, 100, Drawing::icon},
    {"icon_boat_speed", 100, 100, Drawing::icon},    {"icon_boat_yacht", 100, 100, Drawing::icon},
};

TEST_F(BoatArtTest, EveryDrawingLoadsInItsProportionsAndColours) {
    for (const Drawing& d : kDrawings) {
        SCOPED_TRACE(d.name);
        host::Texture t = host::assets().LoadTexture(std::string("art/") + d.name, 0, 128);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->height(), 128, 1); // the rasteriser may round a pixel up
        EXPECT_NEAR(t->width(), t->height() * d.width / d.height, 1);
        int opaque = 0, notWhite = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                host::Color32 p = t->GetPixel(x, y);
                if (p.a <= 200) continue;
                ++opaque;
                if (p.r < 235 || p.g < 235 || p.b < 235) ++notWhite;
            }
        // A picture, not a few stray strokes.
        EXPECT_GT(opaque, t->width() * t->height() / (d.kind == Drawing::overlay ? 40 : 10));
        if (d.kind == Drawing::icon) {
            EXPECT_LT(opaque, t->width() * t->height() * 3 / 4); // a shape on clear, not a tile
            EXPECT_EQ(notWhite, 0);
        } else {
            EXPECT_GT(notWhite, opaque / 2); // coloured and outlined, not a white blank
        }
    }
}

} // namespace
