// The plane's and the train's pictures: each loads as a real picture in its own proportions (a
// missing one would show as the round box), the button icons are white on clear so a tint
// colours them, and each dirty look covers its vehicle but leaves the windows and wheels clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Texture.h"
#include "tests/support/DrawingCounts.h"
#include "tests/support/HostFixture.h"

namespace {

class PlaneTrainArtTest : public vroomtest::HostTest {};

struct Drawing {
    const char* name;
    int width, height; // the viewBox
    enum Kind { picture, icon } kind;
};
const Drawing kDrawings[] = {
    {"plane_red", 200, 100, Drawing::picture},
    {"plane_propeller", 20, 80, Drawing::picture},
    {"plane_pilot", 80, 120, Drawing::picture},
    {"plane_cloud", 200, 100, Drawing::picture},
    {"train_passenger_bunny", 80, 160, Drawing::picture},
    {"train_passenger_bear", 80, 160, Drawing::picture},
    {"train_passenger_fox", 80, 160, Drawing::picture},
    {"train_face_bunny", 60, 60, Drawing::picture},
    {"train_face_bear", 60, 60, Drawing::picture},
    {"train_face_fox", 60, 60, Drawing::picture},
    {"train_blinds", 60, 24, Drawing::picture},
    {"train_cave", 600, 240, Drawing::picture},
    {"train_aquapark", 600, 240, Drawing::picture},
    {"icon_loop", 100, 100, Drawing::icon},
    {"icon_swing", 100, 100, Drawing::icon},
    {"icon_pilot", 100, 100, Drawing::icon},
    {"icon_cave", 100, 100, Drawing::icon},
    {"icon_aquarium", 100, 100, Drawing::icon},
    {"icon_dash", 100, 100, Drawing::icon},
    {"icon_puff", 100, 100, Drawing::icon},
};

TEST_F(PlaneTrainArtTest, EveryDrawingLoadsInItsProportions) {
    for (const Drawing& d : kDrawings) {
        SCOPED_TRACE(d.name);
        const vroomtest::DrawingCounts c = vroomtest::CountDrawing(d.name, d.width, d.height);
        ASSERT_TRUE(c.loaded);
        // A picture, not a few stray strokes.
        EXPECT_GT(c.opaque, c.area / 10);
        if (d.kind == Drawing::icon) {
            EXPECT_LT(c.opaque, c.area * 3 / 4); // a shape on clear, not a tile
            EXPECT_EQ(c.notWhite, 0);
        } else {
            EXPECT_GT(c.notWhite, c.opaque / 20); // c.coloured, not a white silhouette
        }
    }
}

// The windows have dirt of their own and the wheels turn, so each dirty look leaves both clear.
// Points in drawing units (200 x 100, y down).
struct Point {
    int x, y;
};
struct DirtLook {
    const char* name;
    int width, height; // the look's pixel size, as its vehicle's body sprite is
    std::vector<Point> clear, muddy;
};

TEST_F(PlaneTrainArtTest, EachDirtyLookCoversItsVehicleButNotTheWindowsOrWheels) {
    const DirtLook kLooks[] = {
        // a window, the cockpit, a wheel below the body, the sky; the fuselage, the lower wing
        {"dirt_plane", 600, 280, {{92, 56}, {168, 52}, {64, 99}, {170, 20}}, {{100, 76}, {90, 88}, {30, 60}}},
        {"dirt_plane_red", 600, 280, {{100, 56}, {168, 52}, {136, 99}}, {{100, 76}, {90, 88}, {30, 60}}},
        // a carriage window, the cab window, a wheel in its arch, between the carriages
        {"dirt_train",
         1000,
         360,
         {{45, 60}, {145, 41}, {82, 90}, {65, 70}},
         {{30, 84}, {100, 84}, {175, 84}}},
    };
    for (const DirtLook& look : kLooks) {
        SCOPED_TRACE(look.name);
        host::Texture t =
            host::assets().LoadTexture(std::string("art/") + look.name, look.width, look.height);
        ASSERT_TRUE(t);
        // The texture's rows run bottom to top.
        auto alphaAt = [&](Point p) {
            return t->GetPixel(p.x * t->width() / 200, t->height() - 1 - p.y * t->height() / 100).a;
        };
        for (Point p : look.clear)
            EXPECT_EQ(alphaAt(p), 0) << p.x << ", " << p.y;
        for (Point p : look.muddy)
            EXPECT_GT(alphaAt(p), 60) << p.x << ", " << p.y;
    }
}

} // namespace
