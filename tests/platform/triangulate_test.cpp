/*
 * Checks Triangulate by the properties of its result, not by a fixed list of triangles, so any
 * valid way of cutting an outline passes. For each outline, given in both windings for the main
 * shapes, it verifies the triangle count, the indices, the winding, the position and the total
 * area. The helpers work these out on their own from the points.
 */
#include "platform/math/Triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace host;

namespace {

// Twice the signed area of a triangle, positive when a, b, c run counterclockwise with y up:
// (0,0), (1,0), (0,1) gives 1. Widening to double before subtracting limits rounding on large
// coordinates.
double Twice(Vector2 a, Vector2 b, Vector2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Shoelace sum with the last point joined to the first. The unit square gives 2, and -2 when
// reversed; a repeated point adds nothing.
double TwiceArea(const std::vector<Vector2>& pts) {
    double a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return a;
}

// Counts the edges crossed by a ray towards +x; an odd count means inside. The same strict > on
// both ends counts a corner shared by two edges once and skips level edges, which would otherwise
// divide by zero.
bool Inside(const std::vector<Vector2>& pts, Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    return in;
}

std::vector<Vector2> Reversed(std::vector<Vector2> v) {
    return {v.rbegin(), v.rend()};
}

struct Case {
    std::string name;
    std::vector<Vector2> outline;
    std::size_t triangles;
};

const std::vector<Vector2> kL{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
// A comb: three teeth, so most corners are not ears.
const std::vector<Vector2> kComb{{0, 0}, {7, 0}, {7, 4}, {6, 4}, {6, 1}, {5, 1}, {5, 4}, {4, 4},
                                 {4, 1}, {3, 1}, {3, 4}, {2, 4}, {2, 1}, {1, 1}, {1, 4}, {0, 4}};
// Ten corners 36 degrees apart, with radii alternating between 500 and 200 around (0, 300), so
// every second corner points inwards.
const std::vector<Vector2> kStar = [] {
    std::vector<Vector2> s;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 0.4f : 1.0f, a = float(i) * 0.6283185f;
        s.push_back({r * std::cos(a) * 500, r * std::sin(a) * 500 + 300}); // screen-sized
    }
    return s;
}();

} // namespace

TEST(TriangulateTest, CoversTheOutlineWithTrianglesOfItsWinding) {
    // An outline of n distinct corners gives n - 2 triangles. Corners on a straight edge count, so
    // the six "flat corners" give 4; repeated points do not, so the six points of "corner
    // repeated" are five corners and give 3.
    const std::vector<Case> cases{
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
        {"square clockwise", Reversed({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 2},
        {"L", kL, 4},
        {"L clockwise", Reversed(kL), 4},
        {"comb", kComb, 14},
        {"comb clockwise", Reversed(kComb), 14},
        {"star", kStar, 8},
        {"star clockwise", Reversed(kStar), 8},
        {"closing point repeated", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 2},
        {"flat corners", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, 4},
        {"corner repeated", {{0, 0}, {2, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tris = Triangulate(c.outline);
        ASSERT_EQ(tris.size(), c.triangles);
        double outline = TwiceArea(c.outline), covered = 0;
        for (const Triangle& t : tris) {
            // ASSERT, because these indices are used to read the outline just below.
            for (int i : {t.a, t.b, t.c})
                ASSERT_TRUE(i >= 0 && i < int(c.outline.size()));
            ASSERT_EQ((std::set<int>{t.a, t.b, t.c}).size(), 3u);
            Vector2 a = c.outline[std::size_t(t.a)], b = c.outline[std::size_t(t.b)],
                    d = c.outline[std::size_t(t.c)];
            double twice = Twice(a, b, d);
            // The product is positive only if both areas have the same sign, which serves both
            // windings and also rejects triangles without area.
            EXPECT_GT(twice * outline, 0) << "a triangle wound against the outline";
            EXPECT_TRUE(Inside(c.outline, (a + b + d) / 3)) << "a triangle outside the outline";
            covered += twice;
        }
        // As all triangles share one sign, none can cancel another: a gap makes the sum too small
        // and an overlap too large. The tolerance scales with the outline because the star's area
        // is in the hundred thousands.
        EXPECT_NEAR(covered, outline, std::fabs(outline) * 1e-5);
    }
}

// Too few points, points on one line and points that all coincide give an empty result, not flat
// triangles.
TEST(TriangulateTest, OutlinesWithoutAreaGiveNothing) {
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{}).empty());
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1}}).empty());
}
