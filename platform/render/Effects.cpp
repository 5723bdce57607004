// Particles, skeletal figures and trails drawn: each one batch of triangles where it can be.
#include "platform/render/Effects.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/animation/Skeleton.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Shapes.h"
#include "platform/render/TrailRenderer.h"

namespace host::draw {

namespace {
// A whole batch off the surface costs nothing; a partly visible one is drawn as it is
// (particles and trails are small next to the screen).
bool AnyOnScreen(SDL_Renderer* r, const std::vector<SDL_Vertex>& v) {
    // Offscreen takes bare points, so the positions are copied out of the vertices first.
    std::vector<SDL_FPoint> pts;
    pts.reserve(v.size());
    for (auto& q : v)
        pts.push_back(q.position);
    // An empty batch counts as not on screen, so it is never handed to Offscreen.
    return !pts.empty() && !Offscreen(r, pts.data(), pts.size());
}
} // namespace

// The picture is made on the first call and kept in a static, so later calls return the same
// texture instead of building one per frame.
const Texture& SoftDot() {
    static const Texture dot = [] {
        constexpr int n = 32;
        Texture t = MakeTexture(n, n, Color32{255, 255, 255, 0});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1 on both axes: x = 0 gives -0.96875 and x = 31
                // gives 0.96875, so the dot is symmetric.
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is full up to d = 0.6, half at d = 0.8 and zero from d = 1, so the corners
                // of the square stay clear.
                float a = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f); // solid middle, soft rim
                t->SetPixel(x, y, Color32{255, 255, 255, std::uint8_t(std::lround(a * 255))});
            }
        t->Apply();
        return t;
    }();
    return dot;
}

// Each visible particle becomes an upright square of four vertices and two triangles. They all
// share one texture, which is what lets a single SDL call draw the system.
void DrawParticles(SDL_Renderer* r, const ParticleSystem& system, const ToScreen& toScreen,
                   const TextureOf& textureOf) {
    const auto& particles = system.particles();
    if (particles.empty()) return;
    SDL_Texture* tex = textureOf(system.texture ? system.texture : SoftDot());
    // The scale is measured by projecting two points one world unit apart. If they land 50 pixels
    // apart, a particle of size 0.2 gets a half side of 5 pixels. One scale serves all particles,
    // so the mapping must be uniform.
    SDL_FPoint o = toScreen({0, 0, 0}), x = toScreen({1, 0, 0});
    float pixelsPerUnit = std::hypot(x.x - o.x, x.y - o.y);
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    verts.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    for (const Particle& p : particles) {
        float half = system.SizeOf(p) * pixelsPerUnit / 2;
        // Squares no more than a tenth of a pixel wide are left out, before anything is pushed, so
        // vertices and indices stay in step.
        if (half <= 0.05f) continue;
        SDL_Color c = ToSdl(system.ColorOf(p));
        if (c.a == 0) continue;
        SDL_FPoint m = toScreen(p.position);
        // Taken from the vertex count, not the particle's position in the list, because skipped
        // particles add no vertices. The third one drawn has base 8 and triangles 8, 9, 10 and 8,
        // 10, 11.
        int base = int(verts.size());
        verts.push_back({{m.x - half, m.y - half}, c, {0, 0}});
        verts.push_back({{m.x + half, m.y - half}, c, {1, 0}});
        verts.push_back({{m.x + half, m.y + half}, c, {1, 1}});
        verts.push_back({{m.x - half, m.y + half}, c, {0, 1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices.empty() || !AnyOnScreen(r, verts)) return;
    SDL_RenderGeometry(r, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
}

void DrawSkeleton(SDL_Renderer* r, const Skeleton& skeleton, const ToScreen& toScreen,
                  const TextureOf& textureOf) {
    if (!skeleton.data || !skeleton.posed()) return;
    for (const SkeletonAttachment& a : skeleton.data->attachments) {
        if (!a.sprite) continue;
        Vector3 world[4];
        skeleton.AttachmentCorners(a, world);
        SDL_FPoint corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = toScreen(world[i]);
        SDL_Color color = ToSdl(a.sprite->tint * skeleton.color);
        // A texture wins over the shape; when textureOf gives null, the attachment is filled as a
        // plain polygon in the same colour.
        if (SDL_Texture* tex = textureOf(a.sprite->texture)) {
            TexturedQuad(r, tex, corners, color);
            continue;
        }
        std::vector<SDL_FPoint> outline(corners, corners + 4);
        if (a.sprite->shape == SpriteShape::Circle) {
            // The ellipse inside the quad, through its centre and half axes.
            SDL_FPoint c{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            // The corners run round the quad, so the edges 0-1 and 0-3 halved are the two half
            // axes. A turned or sheared quad therefore still gets a fitting ellipse.
            SDL_FPoint u{(corners[1].x - corners[0].x) / 2, (corners[1].y - corners[0].y) / 2};
            SDL_FPoint v{(corners[3].x - corners[0].x) / 2, (corners[3].y - corners[0].y) / 2};
            outline.clear();
            // 24 points, 15 degrees apart, stand in for the curve.
            for (int i = 0; i < 24; ++i) {
                float t = float(i) / 24 * 2 * 3.1415927f;
                outline.push_back({c.x + u.x * std::cos(t) + v.x * std::sin(t),
                                   c.y + u.y * std::cos(t) + v.y * std::sin(t)});
            }
        }
        FillPolygon(r, outline, color);
    }
}

// The ribbon's points become a strip with two vertices per point, whose width and colour run from
// start to end by distance travelled.
void DrawTrail(SDL_Renderer* r, const TrailRenderer& trail, const ToScreen& toScreen) {
    std::vector<Vector3> pts = trail.Ribbon();
    if (pts.size() < 2) return;
    // Running length in world units: points (0,0), (3,0), (3,1) give 0, 3, 4, and so u = 0, 0.75,
    // 1 below. Uneven point spacing thus doesn't distort the taper.
    std::vector<float> along(pts.size(), 0);
    for (std::size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + (pts[i] - pts[i - 1]).Magnitude();
    float length = along.back();
    // Points that all coincide have no direction, and dividing by their length would give NaN.
    if (length <= 0) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve(pts.size() * 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        float u = along[i] / length;
        // The direction comes from the neighbours on both sides, which smooths the bends; at
        // either end the point itself stands in for the missing neighbour.
        Vector3 dir = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        Vector2 side = Vector2{-dir.y, dir.x}.Normalized();
        // With widths 1 to 0 and u = 0.75 the ribbon is 0.25 wide, so each side is offset by
        // 0.125.
        float half = (trail.startWidth + (trail.endWidth - trail.startWidth) * u) / 2;
        SDL_Color c = ToSdl(Color::Lerp(trail.startColor, trail.endColor, u));
        Vector3 s{side.x * half, side.y * half, 0};
        verts.push_back({toScreen(pts[i] + s), c, {0, 0}});
        verts.push_back({toScreen(pts[i] - s), c, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve((pts.size() - 1) * 6);
    for (int i = 0; i + 1 < int(pts.size()); ++i) {
        // Point i owns vertices 2i and 2i + 1, one on each side. Segment 1 uses 2, 3, 4 and 3, 5,
        // 4, sharing its edge with the next segment.
        int a = 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    if (!AnyOnScreen(r, verts)) return;
    SDL_RenderGeometry(r, nullptr, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
}

} // namespace host::draw
