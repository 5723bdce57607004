// The boat game's pictures: each drawing loads as a real, coloured picture in its own
// proportions, and the button icons are white on clear so a tint colours them.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assets.h"
#include "platform/render/Texture.h"
#include "tests/support/DrawingCounts.h"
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
        const vroomtest::DrawingCounts c = vroomtest::CountDrawing(d.name, d.width, d.height);
        ASSERT_TRUE(c.loaded);
        // A picture, not a few stray strokes.
        EXPECT_GT(c.opaque, c.area / (d.kind == Drawing::overlay ? 40 : 10));
        if (d.kind == Drawing::icon) {
            EXPECT_LT(c.opaque, c.area * 3 / 4); // a shape on clear, not a tile
            EXPECT_EQ(c.notWhite, 0);
        } else {
            EXPECT_GT(c.notWhite, c.opaque / 2); // c.coloured and outlined, not a white blank
        }
    }
}

} // namespace
