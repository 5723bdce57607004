// Shapes and polygons: clipping, filled polygons, textured quads, spline shapes and lines.
#include "platform/render/Shapes.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Triangulate.h"
#include "platform/render/Graphics.h"
#include "platform/render/SplineLine.h"
#include "platform/render/SplineShape.h"

namespace host {
namespace draw {

SDL_Color ToSdl(Color c) {
    Color32 b(c);
    return SDL_Color{b.r, b.g, b.b, b.a};
}

// A polygon cut to the drawing surface (with a small margin). SDL's software renderer walks
// a triangle's whole box, so a shape far bigger than the screen (a zoomed-in disc) would cost
// seconds a frame uncut.
std::vector<SDL_Vertex> ClipToOutput(SDL_Renderer* r, const std::vector<SDL_Vertex>& in) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    // The cut lies two pixels outside the surface, so edges created by clipping do not show.
    const float lo[2] = {-2, -2}, hi[2] = {float(w) + 2, float(h) + 2};
    // Four passes, left, right, top and bottom, each cutting the result of the one before. A pass
    // can add corners, so a triangle may come back with more than three.
    std::vector<SDL_Vertex> poly = in, next;
    for (int axis = 0; axis < 2; ++axis)
        for (int side = 0; side < 2; ++side) {
            auto inside = [&](const SDL_Vertex& p) {
                float v = axis == 0 ? p.position.x : p.position.y;
                return side == 0 ? v >= lo[axis] : v <= hi[axis];
            };
            // Called only for two ends on different sides of the edge, so the division never meets
            // zero. For an edge at -2 with ends at -10 and 6, t is 8 / 16 = 0.5, and position and
            // texture coordinate are taken halfway. The colour is copied from `a`, which suits
            // polygons of one colour.
            auto cross = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
                float edge = side == 0 ? lo[axis] : hi[axis];
                float av = axis == 0 ? a.position.x : a.position.y,
                      bv = axis == 0 ? b.position.x : b.position.y;
                float t = (edge - av) / (bv - av);
                auto mix = [t](SDL_FPoint p, SDL_FPoint q) {
                    return SDL_FPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
                };
                return SDL_Vertex{mix(a.position, b.position), a.color, mix(a.tex_coord, b.tex_coord)};
            };
            next.clear();
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const SDL_Vertex& a = poly[i];
                const SDL_Vertex& b = poly[(i + 1) % poly.size()];
                bool ia = inside(a), ib = inside(b);
                // The kept corner goes in before the crossing on its outgoing side, which
                // preserves the order of the outline.
                if (ia) next.push_back(a);
                if (ia != ib) next.push_back(cross(a, b));
            }
            poly.swap(next);
            // Fewer than three corners enclose no area: the polygon lies outside this edge and
            // later passes could not bring it back.
            if (poly.size() < 3) return {};
        }
    return poly;
}

// Tests the bounding box only, so a shape passing diagonally by a corner of the surface may still
// count as visible. An empty list counts as off the screen.
bool Offscreen(SDL_Renderer* r, const SDL_FPoint* pts, std::size_t n) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < n; ++i) {
        // A point that is infinite or not a number rejects the whole shape, before callers turn
        // coordinates into integers.
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return true;
        x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    return x1 < 0 || y1 < 0 || x0 > float(w) || y0 > float(h);
}

// A filled convex polygon, in SDL's pixel space (origin top left): one rectangle a pixel row,
// which SDL's software renderer fills many times faster than it rasterises triangles.
void FillPolygon(SDL_Renderer* r, const std::vector<SDL_FPoint>& points, SDL_Color color) {
    if (points.size() < 3 || Offscreen(r, points.data(), points.size())) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    float top = 1e30f, bottom = -1e30f;
    for (auto& p : points)
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    // Only rows on the surface are visited, so a huge polygon costs no more than the surface is
    // high.
    int y0 = std::max(0, int(std::floor(top))), y1 = std::min(h, int(std::ceil(bottom)));
    std::vector<SDL_Rect> rows;
    rows.reserve(std::size_t(std::max(0, y1 - y0)));
    for (int y = y0; y < y1; ++y) {
        // Each row is sampled at the middle of its pixels.
        float yc = float(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const SDL_FPoint &a = points[j], &b = points[i];
            // Skips edges with both ends on the same side of the row's centre, level edges among
            // them, so the division below has a height to divide by. A corner exactly on the
            // centre counts as above it for both its edges.
            if ((a.y <= yc) == (b.y <= yc)) continue;
            // For an edge from (10, 0) to (20, 10), row 4 has its centre at 4.5 and is crossed at
            // x 14.5.
            float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
            // Only the outermost crossings are kept, which is why the polygon must be convex: a
            // notch in the outline would be filled over.
            left = std::min(left, x), right = std::max(right, x);
        }
        // The right end is exclusive: crossings at 10.4 and 20.6 round to 10 and 21 and fill
        // pixels 10 to 20. Two shapes sharing an edge round it alike, so they neither overlap nor
        // leave a gap.
        int x0 = std::max(0, int(std::lround(left))), x1 = std::min(w, int(std::lround(right)));
        if (x1 > x0) rows.push_back(SDL_Rect{x0, y, x1 - x0, 1});
    }
    if (rows.empty()) return;
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    // A fully opaque colour needs no blending and is written plainly; blending is switched back on
    // afterwards, as the drawing code around it expects.
    SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRects(r, rows.data(), int(rows.size()));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// A textured quad (four corners in SDL pixel space, counter-clockwise from the texture's
// bottom left), its colour multiplied by the tint.
void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_FPoint (&corners)[4], SDL_Color color,
                  const PreparedCopies* copies) {
    // Tries the cheapest way first and falls through when one gives nothing: a ready copy of the
    // exact size, SDL's own scaling when no prepared copies exist, a ready turned copy, and
    // finally two or more textured triangles.
    if (Offscreen(r, corners, 4)) return;
    auto blit = [&](SDL_Texture* copy, const SDL_Rect& dst, SDL_BlendMode mode) {
        SDL_SetTextureBlendMode(copy, mode); // the tint is in the copy
        SDL_RenderCopy(r, copy, nullptr, &dst);
    };
    // Upright (maybe mirrored): a scaled copy, much cheaper than triangles in software; a size
    // not yet held steady is drawn as a turned one below.
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // Corners 0 and 1 are the picture's bottom edge, 3 and 2 its top. A half turn also passes, as
    // both flips together; a quarter turn does not, since corners 0 and 1 then differ in y.
    const bool upright = same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) &&
                         same(corners[0].x, corners[3].x) && same(corners[1].x, corners[2].x);
    if (upright && copies && copies->exact) {
        float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
        float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
        // Pixel y grows downwards, so an unflipped picture has corner 3 above corner 0, with the
        // smaller y. Corner 1 left of corner 0 means a horizontal flip, corner 3 below corner 0 a
        // vertical one.
        int flip = (corners[1].x < corners[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                   (corners[3].y > corners[0].y ? SDL_FLIP_VERTICAL : 0);
        // The size comes from the difference of the edges and not from two rounded edges, so a
        // picture sliding by parts of a pixel generally keeps asking for the same copy. A width of
        // 64.9 becomes 64.
        SDL_Rect exactDst{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
        bool opaque = false;
        if (exactDst.w <= 0 || exactDst.h <= 0) return; // scaled to nothing
        if (SDL_Texture* copy = copies->exact(exactDst.w, exactDst.h, flip, color, opaque)) {
            // Opaque pictures drawn opaque are plain copies; nothing to blend.
            blit(copy, exactDst, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            return;
        }
    }
    if (upright && !(copies && copies->warped)) { // a picture of its own (a camera's): SDL scales it
        float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
        float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
        int flip = (corners[1].x < corners[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                   (corners[3].y > corners[0].y ? SDL_FLIP_VERTICAL : 0);
        // The tint is set on the texture itself, which other sprites with the same picture share,
        // so it has to be put back to white and opaque after the copy.
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyExF(r, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
    }
    if (copies && copies->warped) {
        // Whole pixels from the box's corner: the same turn and size anywhere on the screen is
        // the same copy.
        int x0 = int(std::floor(std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x})));
        int y0 = int(std::floor(std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y})));
        int x1 = int(std::ceil(std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x})));
        int y1 = int(std::ceil(std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y})));
        // Cut to the surface: a picture reaching off the screen is copied only where it shows.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        // The corners below are measured from this cut box, so they can lie outside it: a corner
        // at x -30 with the box starting at 0 is passed on as -30.
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, ow), y1 = std::min(y1, oh);
        if (x1 > x0 && y1 > y0) {
            // Corners 0, 1 and 3 are enough to fix a parallelogram, so corner 2 is not handed
            // over.
            const int at[6] = {int(std::lround(corners[0].x)) - x0, int(std::lround(corners[0].y)) - y0,
                               int(std::lround(corners[1].x)) - x0, int(std::lround(corners[1].y)) - y0,
                               int(std::lround(corners[3].x)) - x0, int(std::lround(corners[3].y)) - y0};
            if (SDL_Texture* copy = copies->warped(at, x1 - x0, y1 - y0, color)) {
                blit(copy, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, SDL_BLENDMODE_BLEND);
                return;
            }
        }
    }
    // Texture v runs from the top of the picture down, so the two bottom corners have v 1.
    static const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<SDL_Vertex> verts(4);
    for (int i = 0; i < 4; ++i)
        verts[i] = SDL_Vertex{corners[i], color, uv[i]};
    verts = ClipToOutput(r, verts);
    std::vector<int> indices;
    // A quad cut by straight edges stays convex, so a fan from corner 0 covers it: four corners
    // give the triangles 0 1 2 and 0 2 3. When clipping leaves nothing, no index is added and
    // nothing is drawn.
    for (std::size_t i = 1; i + 1 < verts.size(); ++i)
        indices.insert(indices.end(), {0, int(i), int(i + 1)});
    if (!indices.empty())
        SDL_RenderGeometry(r, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
}

// A simple polygon cut into triangles by the shared triangulator; a fan would fold over on
// concave outlines.
void FillSimplePolygon(SDL_Renderer* r, std::vector<SDL_FPoint> pts, SDL_Color color) {
    // An outline that repeats its first point at the end would have an edge of no length, so the
    // repeat is dropped.
    if (pts.size() > 2 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
    if (pts.size() < 3 || Offscreen(r, pts.data(), pts.size())) return;
    {
        std::vector<SDL_Vertex> v;
        for (auto& p : pts)
            v.push_back(SDL_Vertex{p, color, SDL_FPoint{0, 0}});
        // Cut before the triangles are made, so they are built only for what is near the surface.
        // Parts of a concave outline separated by the cut may stay joined along it, which the
        // margin keeps out of sight.
        v = ClipToOutput(r, v);
        pts.clear();
        for (auto& q : v)
            pts.push_back(q.position);
    }
    if (pts.size() < 3) return;
    std::vector<Vector2> outline;
    outline.reserve(pts.size());
    for (auto& p : pts)
        outline.push_back({p.x, p.y});
    // Triangles as degenerate quads (the last corner twice), filled as one union of rows.
    std::vector<std::array<SDL_FPoint, 4>> tris;
    // The doubled corner gives an edge with no height, which FillQuads skips, so the quad fills
    // exactly its triangle.
    for (const Triangle& t : Triangulate(outline))
        tris.push_back(
            {pts[std::size_t(t.a)], pts[std::size_t(t.b)], pts[std::size_t(t.c)], pts[std::size_t(t.c)]});
    FillQuads(r, tris, color);
}

// Gathers the spans of all quads by pixel row, joins those that overlap or touch, and only then
// draws. With a translucent colour every pixel is therefore blended once, where drawing quad by
// quad would darken the overlaps. Each quad must be convex, as only its outermost crossings count.
void FillQuads(SDL_Renderer* r, const std::vector<std::array<SDL_FPoint, 4>>& quads, SDL_Color color) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<std::vector<std::pair<int, int>>> spans(std::size_t(std::max(0, h)));
    for (const auto& q : quads) {
        if (Offscreen(r, q.data(), 4)) continue;
        float top = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
              bottom = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
        int y0 = std::max(0, int(std::floor(top))), y1 = std::min(h, int(std::ceil(bottom)));
        for (int y = y0; y < y1; ++y) {
            float yc = float(y) + 0.5f;
            float left = 1e30f, right = -1e30f;
            for (std::size_t i = 0, j = 3; i < 4; j = i++) {
                const SDL_FPoint &a = q[j], &b = q[i];
                if ((a.y <= yc) == (b.y <= yc)) continue;
                float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
                left = std::min(left, x), right = std::max(right, x);
            }
            int x0 = std::max(0, int(std::lround(left))), x1 = std::min(w, int(std::lround(right)));
            if (x1 > x0) spans[std::size_t(y)].push_back({x0, x1});
        }
    }
    std::vector<SDL_Rect> rows;
    for (int y = 0; y < h; ++y) {
        auto& row = spans[std::size_t(y)];
        if (row.empty()) continue;
        // Sorted by left end, so each span can only join the one being built or start a new one.
        std::sort(row.begin(), row.end());
        int a = row[0].first, b = row[0].second;
        // Runs one step past the last span so that the final joined span is written too. Spans 0
        // to 10, 5 to 20 and 30 to 40 give two rectangles, 0 to 20 and 30 to 40.
        for (std::size_t i = 1; i <= row.size(); ++i) {
            if (i < row.size() && row[i].first <= b) {
                b = std::max(b, row[i].second);
                continue;
            }
            rows.push_back(SDL_Rect{a, y, b - a, 1});
            if (i < row.size()) a = row[i].first, b = row[i].second;
        }
    }
    if (rows.empty()) return;
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRects(r, rows.data(), int(rows.size()));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// The corners must follow the outline around; crossed corners would not give a quad.
void Quad(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color) {
    FillPolygon(r, {a, b, c, d}, color);
}

} // namespace draw

using namespace draw;

// An open shape is a band along its line (the line inside it at `edgePivot`), with an
// optional solid fill under it; a closed one is its filled outline.
void Graphics::DrawSplineShape(SDL_Renderer* r, const SplineShape& shape,
                               const std::function<SDL_FPoint(Vector3)>& toScreen) {
    // Samples the curve in the shape's own space; `at` applies the object's transform and the
    // camera afterwards, so widths and depths below scale and turn with the object.
    std::vector<Vector2> pts = shape.spline.Sample(shape.detail, !shape.openEnded);
    if (pts.size() < 2) return;
    const Transform& t = shape.transform();
    SDL_Color color = ToSdl(shape.color);
    auto at = [&](Vector2 p) { return toScreen(t.TransformPoint({p.x, p.y, 0})); };
    if (!shape.openEnded) {
        std::vector<SDL_FPoint> outline;
        for (auto& p : pts)
            outline.push_back(at(p));
        FillSimplePolygon(r, outline, color);
        return;
    }
    float height = 0;
    for (auto& p : shape.spline.points())
        height += p.height;
    // The band has one thickness along its whole length, the mean of the points' heights times the
    // edge height. Heights 1 and 0.5 with an edge height of 0.4 give 0.3.
    height = height / float(shape.spline.GetPointCount()) * shape.edgeHeight;
    // At the two ends the curve's own tangent rather than the last chord: pieces laid end to
    // end share that tangent, so their bands and fills meet without a seam.
    const auto& ends = shape.spline.points();
    auto endTangent = [](const SplinePoint& p, Vector3 t) {
        // A linear end point yields a zero vector, which the length tests below take as a sign to
        // keep the chord.
        return p.mode == TangentMode::Linear ? Vector2{} : Vector2{t.x, t.y};
    };
    Vector2 first = endTangent(ends.front(), ends.front().rightTangent);
    // Negated because the left tangent points back into the curve, while `along` has to run
    // forwards.
    Vector2 last = -endTangent(ends.back(), ends.back().leftTangent);
    std::vector<Vector2> top, bottom;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Inside the line the direction runs from the previous sample to the next, which smooths
        // the bends; at the ends the clamped indices leave the single chord there.
        Vector2 along = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        if (i == 0 && first.SqrMagnitude() > 0) along = first;
        if (i + 1 == pts.size() && last.SqrMagnitude() > 0) along = last;
        // A quarter turn to the left of the direction: along (1, 0) gives (0, 1), so `top` is
        // above a line running to the right. With height 2 and pivot 0.25, the top lies 0.5 above
        // the line and the bottom 1.5 below it.
        Vector2 n = Vector2{-along.y, along.x}.Normalized();
        top.push_back(pts[i] + n * (height * shape.edgePivot));
        bottom.push_back(pts[i] - n * (height * (1 - shape.edgePivot)));
    }
    if (shape.fillDepth > 0) {
        // A fill colour with no alpha stands for the shape's own colour.
        SDL_Color fill = ToSdl(shape.fillColor.a > 0 ? shape.fillColor : shape.color);
        std::vector<std::array<SDL_FPoint, 4>> quads;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // The fill drops straight down in the shape's own space, not square to the line, so
            // its lower edge repeats the curve. It is drawn before the band, which then covers the
            // seam between them.
            Vector2 down{0, -shape.fillDepth};
            quads.push_back(
                {at(bottom[i]), at(bottom[i + 1]), at(bottom[i + 1] + down), at(bottom[i] + down)});
        }
        FillQuads(r, quads, fill);
    }
    if (height > 0) {
        std::vector<std::array<SDL_FPoint, 4>> quads;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            quads.push_back({at(top[i]), at(top[i + 1]), at(bottom[i + 1]), at(bottom[i])});
        FillQuads(r, quads, color);
    }
}

void Graphics::DrawLine(SDL_Renderer* r, const LineRenderer& line,
                        const std::function<SDL_FPoint(Vector3)>& toScreen) {
    // Nothing to draw under two points; this also keeps n - 1 below from being zero.
    int n = line.positionCount();
    if (n < 2) return;
    const Transform& t = line.transform();
    auto world = [&](int i) {
        return line.useWorldSpace ? line.positions[i] : t.TransformPoint(line.positions[i]);
    };
    for (int i = 0; i + 1 < n; ++i) {
        Vector3 a = world(i), b = world(i + 1);
        Vector2 along = Vector2{b.x - a.x, b.y - a.y};
        // Two points at the same x and y have no direction to set the width against.
        if (along.SqrMagnitude() == 0) continue;
        Vector2 side = Vector2{-along.y, along.x}.Normalized();
        // Width follows the point's index, not the distance travelled. With five points and a
        // width going from 0.4 to 0, the second piece runs from 0.25 to 0.5, so its half widths
        // are 0.15 and 0.1. Neighbouring pieces use the same width at the point they share.
        float u0 = float(i) / float(n - 1), u1 = float(i + 1) / float(n - 1);
        float w0 = (line.startWidth + (line.endWidth - line.startWidth) * u0) / 2;
        float w1 = (line.startWidth + (line.endWidth - line.startWidth) * u1) / 2;
        // Each piece has a single colour, taken at its middle, so a gradient shows in as many
        // steps as there are pieces.
        Color c = Color::Lerp(line.startColor, line.endColor, (u0 + u1) / 2);
        Vector3 s0{side.x * w0, side.y * w0, 0}, s1{side.x * w1, side.y * w1, 0};
        // The ends are squared off per piece with no joint between them, and each piece is blended
        // separately, so translucent pieces may overlap at a bend.
        Quad(r, toScreen(a + s0), toScreen(b + s1), toScreen(b - s1), toScreen(a - s0), ToSdl(c));
    }
}

} // namespace host
