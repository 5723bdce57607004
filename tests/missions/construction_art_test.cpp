// The monster truck's and the construction vehicles' pictures: each drawing loads as a real
// picture in its own proportions, the button icons are white on clear so a tint colours them,
// the dirty looks leave the windows and wheels clear, and each paint is its drawing with only
// that drawing's paint fills changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/Texture.h"
#include "tests/support/DrawingCounts.h"
#include "tests/support/HostFixture.h"

namespace {

class ConstructionArtTest : public vroomtest::HostTest {};

struct Drawing {
    const char* name;
    int width, height; // the viewBox
    // plain: a picture that may be greys (a track link, a chequered flag); film: a see-through
    // layer over a bigger picture's box.
    enum Kind { colourful, plain, icon, film } kind;
};
const Drawing kDrawings[] = {
    {"monster_truck_2", 200, 100, Drawing::colourful},
    {"monster_driver_head", 64, 64, Drawing::colourful},
    {"monster_driver_body", 48, 48, Drawing::colourful},
    {"monster_mountain", 400, 120, Drawing::colourful},
    {"monster_flag", 40, 80, Drawing::plain},
    {"nitro_refill", 160, 24, Drawing::colourful},
    {"manipulator_body", 200, 100, Drawing::colourful},
    {"track_tile", 24, 12, Drawing::plain},
    {"track_sprocket", 48, 48, Drawing::colourful},
    {"icon_nitro", 128, 128, Drawing::icon},
    {"icon_paint", 128, 128, Drawing::icon},
    {"icon_mountain", 128, 128, Drawing::icon},
    {"icon_monster_truck", 128, 128, Drawing::icon},
    {"icon_monster_truck_2", 128, 128, Drawing::icon},
    {"dirt_monster_truck", 200, 100, Drawing::film},
    {"dirt_monster_truck_2", 200, 100, Drawing::film},
};

TEST_F(ConstructionArtTest, EveryDrawingLoadsInItsProportionsAsARealPicture) {
    for (const Drawing& d : kDrawings) {
        SCOPED_TRACE(d.name);
        const vroomtest::DrawingCounts c = vroomtest::CountDrawing(d.name, d.width, d.height);
        ASSERT_TRUE(c.loaded);
        // A picture, not a few stray strokes.
        EXPECT_GT(d.kind == Drawing::film ? c.seen : c.opaque, c.area / 10);
        if (d.kind == Drawing::colourful) {
            EXPECT_GT(c.coloured, c.opaque / 10);
        }
        if (d.kind == Drawing::icon) {
            EXPECT_LT(c.opaque, c.area * 3 / 4); // a shape on clear, not a tile
            EXPECT_EQ(c.notWhite, 0);
        }
    }
}

// The windows have dirt of their own and the wheels turn, so the dirty looks leave both clear.
TEST_F(ConstructionArtTest, TheDirtyMonsterTrucksCoverTheBodyButNotTheGlassOrWheels) {
    for (const char* name : {"dirt_monster_truck", "dirt_monster_truck_2"}) {
        SCOPED_TRACE(name);
        host::Texture t = host::assets().LoadTexture(std::string("art/") + name, 400, 200);
        ASSERT_TRUE(t);
        // In drawing units, y down; the texture's rows run bottom to top.
        auto alphaAt = [&](int x, int y) { return t->GetPixel(x * 2, t->height() - 1 - y * 2).a; };
        EXPECT_EQ(alphaAt(112, 19), 0);  // the cab glass
        EXPECT_EQ(alphaAt(44, 54), 0);   // a wheel's top, where it rises into the body
        EXPECT_EQ(alphaAt(154, 70), 0);  // the strut between body and wheel
        EXPECT_GT(alphaAt(100, 50), 60); // the lower body
        EXPECT_GT(alphaAt(180, 36), 30); // the bonnet
        EXPECT_EQ(alphaAt(20, 10), 0);   // the sky over the bed
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Paints {
    const char* drawing;
    std::vector<std::string> fills; // the drawing's paint fills, the main one first
    std::vector<std::string> names;
};
const Paints kPaints[] = {
    {"monster_truck", {"#7b3fb0"}, {"green", "orange"}},
    {"monster_truck_2", {"#ff7a1a"}, {"blue", "pink"}},
    {"tractor", {"#2f9a48"}, {"red", "blue", "orange"}},
    {"toy_crane", {"#ff4438"}, {"green", "purple", "orange"}},
    {"spy_machine", {"#2b2e3a"}, {"blue", "green", "silver"}},
    {"mining_truck", {"#ffb20f"}, {"red", "green", "blue"}},
    {"dump_truck_red", {"#e5262b", "#c0201c"}, {"blue", "green", "orange"}},
    {"minibus", {"#5cc3f2"}, {"yellow", "pink", "green"}},
    {"manipulator_body", {"#ff8a1a"}, {"yellow", "green", "blue"}},
    {"loader", {"#ffc91a"}, {"red", "green", "blue"}},
    {"dump_truck_green", {"#2f9a48", "#226f35"}, {"red", "blue", "orange"}},
    {"dump_truck_purple", {"#8a3fc8", "#6a2c9e"}, {"yellow", "blue", "green"}},
    {"crane", {"#ffc91a"}, {"red", "blue", "green"}},
    {"compact_tractor", {"#e5262b"}, {"green", "blue", "purple"}},
};

// The colour button swaps the body for these, so anything but the paint would jump or flicker.
TEST_F(ConstructionArtTest, EachPaintIsItsDrawingWithOnlyThePaintFillsChanged) {
    for (const Paints& p : kPaints) {
        SCOPED_TRACE(p.drawing);
        auto stock = host::assets().LoadText(std::string("art/") + p.drawing + ".svg");
        ASSERT_TRUE(stock);
        const std::vector<std::string> original = Lines(*stock);
        // Where each paint fill's colour stands: line, column.
        std::vector<std::pair<std::size_t, std::size_t>> spots;
        std::map<std::pair<std::size_t, std::size_t>, std::size_t> fillAt;
        for (std::size_t i = 0; i < original.size(); ++i)
            for (std::size_t f = 0; f < p.fills.size(); ++f)
                for (std::size_t at = original[i].find("fill=\"" + p.fills[f] + "\"");
                     at != std::string::npos; at = original[i].find("fill=\"" + p.fills[f] + "\"", at + 1)) {
                    fillAt[{i, at + 6}] = f;
                    spots.push_back({i, at + 6});
                }
        ASSERT_GE(spots.size(), p.fills.size());
        std::set<std::string> mains;
        for (const std::string& name : p.names) {
            SCOPED_TRACE(name);
            auto text = host::assets().LoadText(std::string("art/") + p.drawing + "_paint_" + name + ".svg");
            ASSERT_TRUE(text);
            const std::vector<std::string> copy = Lines(*text);
            ASSERT_EQ(copy.size(), original.size());
            for (std::size_t i = 0; i < copy.size(); ++i)
                ASSERT_EQ(copy[i].size(), original[i].size()) << "line " << i + 1;
            // Outside the paint fills' colours, every character is the drawing's.
            std::vector<std::string> masked = copy, now(p.fills.size());
            for (auto [line, column] : spots) {
                const std::string colour = copy[line].substr(column, 7);
                std::string& seen = now[fillAt[{line, column}]];
                if (seen.empty()) seen = colour;
                EXPECT_EQ(colour, seen) << "one paint fill, two colours";
                masked[line].replace(column, 7, original[line].substr(column, 7));
            }
            EXPECT_EQ(masked, original);
            for (std::size_t f = 0; f < p.fills.size(); ++f) {
                EXPECT_EQ(now[f].size(), 7u);
                EXPECT_EQ(now[f][0], '#');
                EXPECT_EQ(stock->find("fill=\"" + now[f] + "\""), std::string::npos)
                    << now[f] << " already used";
            }
            EXPECT_TRUE(mains.insert(now[0]).second) << now[0] << " twice";
        }
    }
}

} // namespace
