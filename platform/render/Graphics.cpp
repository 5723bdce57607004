#include "platform/render/Graphics.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SplineLine.h"
#include "platform/render/SplineShape.h"
#include "platform/render/SpriteMask.h"
#include "platform/text/RichText.h"
#include "platform/ui/Ui.h"

namespace host {

// Fonts by pixel size, opened on first use from the system's DejaVu (or $VROOM_FONT). Each cache
// holds one use of the font engine, so the engine closes when the last cache goes.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() {
        for (auto& [px, font] : fonts_)
            TTF_CloseFont(font);
        if (engine_) TTF_Quit();
    }

    TTF_Font* OfSize(int px) {
        if (failed_ || px <= 0) return nullptr;
        px = std::min(px, 400);
        if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
        if (!engine_) {
            if (TTF_Init() != 0) {
                failed_ = true;
                Log::Warning(std::string("text: no font engine: ") + TTF_GetError());
                return nullptr;
            }
            engine_ = true;
        }
        const char* custom = std::getenv("VROOM_FONT");
        const char* candidates[] = {custom, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/TTF/DejaVuSans.ttf"};
        for (const char* path : candidates) {
            if (!path) continue;
            if (TTF_Font* f = TTF_OpenFont(path, px)) {
                fonts_[px] = f;
                return f;
            }
        }
        failed_ = true;
        Log::Warning("text: no font found; texts are not drawn");
        return nullptr;
    }

private:
    std::map<int, TTF_Font*> fonts_;
    bool engine_ = false; // this cache holds one TTF_Init
    bool failed_ = false;
};

namespace {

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
    const float lo[2] = {-2, -2}, hi[2] = {float(w) + 2, float(h) + 2};
    std::vector<SDL_Vertex> poly = in, next;
    for (int axis = 0; axis < 2; ++axis)
        for (int side = 0; side < 2; ++side) {
            auto inside = [&](const SDL_Vertex& p) {
                float v = axis == 0 ? p.position.x : p.position.y;
                return side == 0 ? v >= lo[axis] : v <= hi[axis];
            };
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
                if (ia) next.push_back(a);
                if (ia != ib) next.push_back(cross(a, b));
            }
            poly.swap(next);
            if (poly.size() < 3) return {};
        }
    return poly;
}

bool Offscreen(SDL_Renderer* r, const SDL_FPoint* pts, std::size_t n) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < n; ++i) {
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
    int y0 = std::max(0, int(std::floor(top))), y1 = std::min(h, int(std::ceil(bottom)));
    std::vector<SDL_Rect> rows;
    rows.reserve(std::size_t(std::max(0, y1 - y0)));
    for (int y = y0; y < y1; ++y) {
        float yc = float(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const SDL_FPoint &a = points[j], &b = points[i];
            if ((a.y <= yc) == (b.y <= yc)) continue;
            float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x), right = std::max(right, x);
        }
        int x0 = std::max(0, int(std::lround(left))), x1 = std::min(w, int(std::lround(right)));
        if (x1 > x0) rows.push_back(SDL_Rect{x0, y, x1 - x0, 1});
    }
    if (rows.empty()) return;
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRects(r, rows.data(), int(rows.size()));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// A textured quad (four corners in SDL pixel space, counter-clockwise from the texture's
// bottom left), its colour multiplied by the tint.
void TexturedQuad(SDL_Renderer* r, SDL_Texture* tex, const SDL_FPoint (&corners)[4], SDL_Color color) {
    if (Offscreen(r, corners, 4)) return;
    // Upright (maybe mirrored): a scaled copy, much cheaper than triangles in software.
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) &&
        same(corners[0].x, corners[3].x) && same(corners[1].x, corners[2].x)) {
        float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
        float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
        int flip = (corners[1].x < corners[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                   (corners[3].y > corners[0].y ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyExF(r, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
    }
    static const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<SDL_Vertex> verts(4);
    for (int i = 0; i < 4; ++i)
        verts[i] = SDL_Vertex{corners[i], color, uv[i]};
    verts = ClipToOutput(r, verts);
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i)
        indices.insert(indices.end(), {0, int(i), int(i + 1)});
    if (!indices.empty())
        SDL_RenderGeometry(r, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
}

// Triangles of a simple polygon by ear clipping; a fan would fold over on concave outlines.
void FillSimplePolygon(SDL_Renderer* r, std::vector<SDL_FPoint> pts, SDL_Color color) {
    if (pts.size() > 2 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
    if (pts.size() < 3 || Offscreen(r, pts.data(), pts.size())) return;
    {
        std::vector<SDL_Vertex> v;
        for (auto& p : pts)
            v.push_back(SDL_Vertex{p, color, SDL_FPoint{0, 0}});
        v = ClipToOutput(r, v);
        pts.clear();
        for (auto& q : v)
            pts.push_back(q.position);
    }
    int n = int(pts.size());
    if (n < 3) return;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint &a = pts[i], &b = pts[(i + 1) % n];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    auto cross = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
        return double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
    };
    const double sign = area > 0 ? 1 : -1;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i)
        idx[i] = i;
    std::vector<SDL_Vertex> verts;
    for (auto& p : pts)
        verts.push_back(SDL_Vertex{p, color, SDL_FPoint{0, 0}});
    std::vector<int> tris;
    int guard = 0;
    while (idx.size() > 3 && guard++ < 4 * n) {
        bool clipped = false;
        int m = int(idx.size());
        for (int k = 0; k < m; ++k) {
            int a = idx[(k + m - 1) % m], b = idx[k], c = idx[(k + 1) % m];
            if (cross(pts[a], pts[b], pts[c]) * sign <= 0) continue; // reflex corner
            bool inside = false;
            for (int q : idx) {
                if (q == a || q == b || q == c) continue;
                if (cross(pts[a], pts[b], pts[q]) * sign > 0 && cross(pts[b], pts[c], pts[q]) * sign > 0 &&
                    cross(pts[c], pts[a], pts[q]) * sign > 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            tris.insert(tris.end(), {a, b, c});
            idx.erase(idx.begin() + k);
            clipped = true;
            break;
        }
        if (!clipped) break; // self-crossing outline: draw what was found, then a fan of the rest
    }
    for (std::size_t i = 1; i + 1 < idx.size(); ++i)
        tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
        FillPolygon(r,
                    {pts[std::size_t(tris[t])], pts[std::size_t(tris[t + 1])], pts[std::size_t(tris[t + 2])]},
                    color);
}

void Quad(SDL_Renderer* r, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color) {
    FillPolygon(r, {a, b, c, d}, color);
}

struct Drawn {
    const Renderer* renderer;
    int layer;
    int order;
    float z;
};

// Draws a text centred on a screen point (SDL pixel space), `px` pixels high.
void DrawText(SDL_Renderer* r, FontCache& fonts, const std::string& text, float cx, float cy, float px,
              Color color) {
    if (text.empty() || px < 2) return;
    TTF_Font* font = fonts.OfSize(int(px));
    if (!font) return;
    float lineY = cy;
    std::size_t start = 0;
    int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    lineY -= (float(lines) - 1) * px / 2;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) {
            Color32 c(color);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{c.r, c.g, c.b, 255});
            if (s) {
                SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
                if (t) {
                    SDL_SetTextureAlphaMod(t, c.a);
                    SDL_FRect dst{cx - float(s->w) / 2, lineY - float(s->h) / 2, float(s->w), float(s->h)};
                    SDL_RenderCopyF(r, t, nullptr, &dst);
                    SDL_DestroyTexture(t);
                }
                SDL_FreeSurface(s);
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
        lineY += px;
    }
}

} // namespace

Graphics& Graphics::Get() {
    auto& g = Host::Current().RequireModule<Graphics>();
    if (!g.drawing_) {
        g.drawing_ = true;
        g.EnsureTarget();
    }
    return g;
}

Graphics::Graphics() : fonts_(std::make_unique<FontCache>()) {}

Graphics::~Graphics() {
    for (auto& [k, c] : cache_)
        SDL_DestroyTexture(c.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Graphics::width() const {
    return surface_ ? surface_->w : 0;
}
int Graphics::height() const {
    return surface_ ? surface_->h : 0;
}

void Graphics::EnsureTarget() {
    int w = Screen::width(), h = Screen::height();
    if (surface_ && surface_->w == w && surface_->h == h) return;
    for (auto& [k, c] : cache_)
        SDL_DestroyTexture(c.texture);
    cache_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Error(std::string("graphics: no drawing surface: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {
SDL_Texture* CreateSdlTexture(SDL_Renderer* r, const Texture& t) {
    // Our rows run bottom to top; SDL's top to bottom.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t->width(), t->height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < t->height(); ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + std::size_t(t->height() - 1 - y) * s->pitch;
        std::memcpy(row, &t->pixels()[std::size_t(y) * t->width()], std::size_t(t->width()) * 4);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}
} // namespace

SDL_Texture* Graphics::TextureFor(SDL_Renderer* r, const Texture& t) {
    if (!t || t->width() == 0 || t->height() == 0) return nullptr;
    if (r == renderer_) {
        auto it = cache_.find(t.get());
        if (it != cache_.end() && !it->second.source.expired() && it->second.version == t->version())
            return it->second.texture;
        if (it != cache_.end()) {
            SDL_DestroyTexture(it->second.texture);
            cache_.erase(it);
        }
    }
    SDL_Texture* tex = CreateSdlTexture(r, t);
    if (r == renderer_ && tex) cache_[t.get()] = Cached{tex, t->version(), t};
    return tex;
}

// An open shape is a band along its line (the line inside it at `edgePivot`), with an
// optional solid fill under it; a closed one is its filled outline.
void Graphics::DrawSplineShape(SDL_Renderer* r, const SplineShape& shape,
                               const std::function<SDL_FPoint(Vector3)>& toScreen) {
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
    height = height / float(shape.spline.GetPointCount()) * shape.edgeHeight;
    std::vector<Vector2> top, bottom;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector2 along = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        Vector2 n = Vector2{-along.y, along.x}.Normalized();
        top.push_back(pts[i] + n * (height * shape.edgePivot));
        bottom.push_back(pts[i] - n * (height * (1 - shape.edgePivot)));
    }
    if (shape.fillDepth > 0) {
        SDL_Color fill = ToSdl(shape.fillColor.a > 0 ? shape.fillColor : shape.color);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector2 down{0, -shape.fillDepth};
            Quad(r, at(bottom[i]), at(bottom[i + 1]), at(bottom[i + 1] + down), at(bottom[i] + down), fill);
        }
    }
    if (height > 0)
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            Quad(r, at(top[i]), at(top[i + 1]), at(bottom[i + 1]), at(bottom[i]), color);
}

void Graphics::DrawLine(SDL_Renderer* r, const LineRenderer& line,
                        const std::function<SDL_FPoint(Vector3)>& toScreen) {
    int n = line.positionCount();
    if (n < 2) return;
    const Transform& t = line.transform();
    auto world = [&](int i) {
        return line.useWorldSpace ? line.positions[i] : t.TransformPoint(line.positions[i]);
    };
    for (int i = 0; i + 1 < n; ++i) {
        Vector3 a = world(i), b = world(i + 1);
        Vector2 along = Vector2{b.x - a.x, b.y - a.y};
        if (along.SqrMagnitude() == 0) continue;
        Vector2 side = Vector2{-along.y, along.x}.Normalized();
        float u0 = float(i) / float(n - 1), u1 = float(i + 1) / float(n - 1);
        float w0 = (line.startWidth + (line.endWidth - line.startWidth) * u0) / 2;
        float w1 = (line.startWidth + (line.endWidth - line.startWidth) * u1) / 2;
        Color c = Color::Lerp(line.startColor, line.endColor, (u0 + u1) / 2);
        Vector3 s0{side.x * w0, side.y * w0, 0}, s1{side.x * w1, side.y * w1, 0};
        Quad(r, toScreen(a + s0), toScreen(b + s1), toScreen(b - s1), toScreen(a - s0), ToSdl(c));
    }
}

namespace {

// Lets a sprite renderer that interacts with masks show only inside (or outside) the masks
// acting on it: the pixels under it are kept before it is drawn, and afterwards every pixel
// on the wrong side of the masks gets its old colour back.
class MaskScope {
public:
    MaskScope(SDL_Renderer* r, const SpriteRenderer& s, const std::vector<const SpriteMask*>& masks,
              const Camera& cam, int w, int h)
        : r_(r), cam_(cam), h_(h) {
        if (s.maskInteraction == SpriteMaskInteraction::None) return;
        for (const SpriteMask* m : masks)
            if (m->AppliesTo(s.sortingLayerName, s.sortingOrder)) masks_.push_back(m);
        inside_ = s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
        Bounds b = s.bounds();
        Vector3 lo = cam.WorldToScreenPoint(b.min()), hi = cam.WorldToScreenPoint(b.max());
        int x0 = std::max(0, int(std::floor(std::min(lo.x, hi.x))) - 1);
        int x1 = std::min(w, int(std::ceil(std::max(lo.x, hi.x))) + 1);
        int y0 = std::max(0, int(std::floor(h - std::max(lo.y, hi.y))) - 1);
        int y1 = std::min(h, int(std::ceil(h - std::min(lo.y, hi.y))) + 1);
        if (x1 <= x0 || y1 <= y0) return;
        rect_ = {x0, y0, x1 - x0, y1 - y0};
        before_.resize(std::size_t(rect_.w) * rect_.h);
        active_ = SDL_RenderReadPixels(r, &rect_, SDL_PIXELFORMAT_RGBA32, before_.data(), rect_.w * 4) == 0;
    }
    MaskScope(const MaskScope&) = delete;
    MaskScope& operator=(const MaskScope&) = delete;
    ~MaskScope() {
        if (!active_) return;
        std::vector<Uint32> after(before_.size());
        if (SDL_RenderReadPixels(r_, &rect_, SDL_PIXELFORMAT_RGBA32, after.data(), rect_.w * 4) != 0) return;
        for (int y = 0; y < rect_.h; ++y)
            for (int x = 0; x < rect_.w; ++x) {
                std::size_t i = std::size_t(y) * rect_.w + x;
                if (after[i] == before_[i]) continue;
                Vector3 world =
                    cam_.ScreenToWorldPoint({rect_.x + x + 0.5f, float(h_) - (rect_.y + y + 0.5f), 0});
                bool covered = std::any_of(masks_.begin(), masks_.end(),
                                           [&](const SpriteMask* m) { return m->Covers(world); });
                if (covered != inside_) after[i] = before_[i];
            }
        SDL_Texture* tex =
            SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rect_.w, rect_.h);
        if (!tex) return;
        SDL_UpdateTexture(tex, nullptr, after.data(), rect_.w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r_, tex, nullptr, &rect_);
        SDL_DestroyTexture(tex);
    }

private:
    SDL_Renderer* r_;
    const Camera& cam_;
    int h_;
    std::vector<const SpriteMask*> masks_;
    bool inside_ = true;
    bool active_ = false;
    SDL_Rect rect_{};
    std::vector<Uint32> before_;
};

} // namespace

void Graphics::DrawScene(SDL_Renderer* r, int w, int h, const Camera* only, Graphics* cache,
                         FontCache& fonts) {
    // Textures of this pass: the module's cache, or made for this one picture.
    std::vector<SDL_Texture*> made;
    auto textureOf = [&](const Texture& t) -> SDL_Texture* {
        if (!t || t->width() == 0 || t->height() == 0) return nullptr;
        if (cache) return cache->TextureFor(r, t);
        SDL_Texture* tex = CreateSdlTexture(r, t);
        if (tex) made.push_back(tex);
        return tex;
    };
    struct Release {
        std::vector<SDL_Texture*>& list;
        ~Release() {
            for (auto* t : list)
                SDL_DestroyTexture(t);
        }
    } release{made};

    std::vector<Camera*> cameras;
    if (only)
        cameras.push_back(const_cast<Camera*>(only));
    else
        for (Camera* c : FindComponents<Camera>())
            if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    std::vector<Drawn> sprites;
    std::vector<const SpriteMask*> masks;
    for (Renderer* s : FindComponents<Renderer>()) {
        if (!s->isActiveAndEnabled()) continue;
        if (auto* m = dynamic_cast<const SpriteMask*>(s)) {
            masks.push_back(m); // never drawn itself
            continue;
        }
        if (auto* sr = dynamic_cast<SpriteRenderer*>(s); sr && !sr->sprite) continue;
        sprites.push_back(
            {s, SortingLayers::IndexOf(s->sortingLayerName), s->sortingOrder, s->transform().position().z});
    }
    std::stable_sort(sprites.begin(), sprites.end(), [](const Drawn& a, const Drawn& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z; // farther first
    });

    for (Camera* cam : cameras) {
        SDL_Color bg = ToSdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_Rect vp{int(cam->viewport.x * w), int((1 - cam->viewport.y - cam->viewport.height) * h),
                    int(cam->viewport.width * w), int(cam->viewport.height * h)};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE); // opaque: a plain fill, no blending per pixel
        SDL_RenderFillRect(r, &vp);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        auto toScreen = [&](Vector3 world) {
            Vector3 sc = cam->WorldToScreenPoint(world);
            return SDL_FPoint{sc.x, float(h) - sc.y};
        };
        for (auto& d : sprites) {
            if (auto* shape = dynamic_cast<const SplineShape*>(d.renderer)) {
                DrawSplineShape(r, *shape, toScreen);
                continue;
            }
            if (auto* line = dynamic_cast<const LineRenderer*>(d.renderer)) {
                DrawLine(r, *line, toScreen);
                continue;
            }
            auto* sprite = dynamic_cast<const SpriteRenderer*>(d.renderer);
            if (!sprite) continue;
            MaskScope maskScope(r, *sprite, masks, *cam, w, h);
            const SpriteRenderer& s = *sprite;
            const SpriteData& sp = *s.sprite;
            const Transform& t = s.transform();
            float hx = sp.size.x / 2 * (s.flipX ? -1.f : 1.f), hy = sp.size.y / 2 * (s.flipY ? -1.f : 1.f);
            if (SDL_Texture* tex = textureOf(sp.texture)) {
                SDL_FPoint corners[4] = {
                    toScreen(t.TransformPoint({-hx, -hy, 0})), toScreen(t.TransformPoint({hx, -hy, 0})),
                    toScreen(t.TransformPoint({hx, hy, 0})), toScreen(t.TransformPoint({-hx, hy, 0}))};
                TexturedQuad(r, tex, corners, ToSdl(sp.tint * s.color));
                continue;
            }
            std::vector<Vector3> local;
            if (sp.shape == SpriteShape::Circle) {
                // Enough corners that a big disc (a planet) still looks round.
                SDL_FPoint c0 = toScreen(t.TransformPoint({0, 0, 0}));
                SDL_FPoint c1 = toScreen(t.TransformPoint({std::fabs(hx), 0, 0}));
                SDL_FPoint c2 = toScreen(t.TransformPoint({0, std::fabs(hy), 0}));
                float radius =
                    std::max(std::hypot(c1.x - c0.x, c1.y - c0.y), std::hypot(c2.x - c0.x, c2.y - c0.y));
                int corners = std::clamp(int(radius / 3), 24, 256);
                for (int i = 0; i < corners; ++i) {
                    float a = float(i) / float(corners) * 2 * 3.1415927f;
                    local.push_back({std::cos(a) * hx, std::sin(a) * hy, 0});
                }
            } else {
                local = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
            }
            std::vector<SDL_FPoint> pts;
            pts.reserve(local.size());
            for (auto& l : local) {
                Vector3 sc = cam->WorldToScreenPoint(t.TransformPoint(l));
                pts.push_back({sc.x, float(h) - sc.y});
            }
            Color c = sp.tint * s.color;
            FillPolygon(r, pts, ToSdl(c));
        }
        // Texts on scene objects (not under a canvas), over the sprites.
        for (RichText* t : FindComponents<RichText>()) {
            if (!t->isActiveAndEnabled() || t->object().GetComponentInParent<Canvas>()) continue;
            Vector3 sc = cam->WorldToScreenPoint(t->transform().position());
            float unitsPerPixel = cam->orthographicSize * 2 / float(h);
            float px =
                t->fontSizeUsed() * t->worldScale * std::abs(t->transform().lossyScale().y) / unitsPerPixel;
            DrawText(r, fonts, t->text, sc.x, float(h) - sc.y, px, t->color);
        }
    }
    if (only) return;

    // Screen canvases over every camera, lowest sorting order first.
    std::vector<Canvas*> canvases;
    for (Canvas* c : FindComponents<Canvas>())
        if (c->isActiveAndEnabled() && !c->transform().parent()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        for (Image* img : canvas->object().GetComponentsInChildren<Image>()) {
            if (!img->isActiveAndEnabled()) continue;
            auto* rt = img->object().GetComponent<RectTransform>();
            if (!rt) continue;
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            // Horizontal fill from the left edge.
            corners[2] = corners[1] + (corners[2] - corners[1]) * fill;
            corners[3] = corners[0] + (corners[3] - corners[0]) * fill;
            Color c = img->color * (img->sprite ? img->sprite->tint : Color::white());
            if (SDL_Texture* tex = img->sprite ? textureOf(img->sprite->texture) : nullptr) {
                SDL_FPoint q[4];
                for (int i = 0; i < 4; ++i)
                    q[i] = {corners[i].x, float(h) - corners[i].y};
                // World corners run bottom left, top left, top right, bottom right.
                SDL_FPoint ordered[4] = {q[0], q[3], q[2], q[1]};
                TexturedQuad(r, tex, ordered, ToSdl(c));
                continue;
            }
            std::vector<SDL_FPoint> pts;
            for (int i : {0, 3, 2, 1})
                pts.push_back({corners[i].x, float(h) - corners[i].y});
            FillPolygon(r, pts, ToSdl(c));
        }
        for (RichText* t : canvas->object().GetComponentsInChildren<RichText>()) {
            if (!t->isActiveAndEnabled()) continue;
            Vector3 p = t->transform().position();
            float px = t->fontSizeUsed() * std::abs(t->transform().lossyScale().y);
            DrawText(r, fonts, t->text, p.x, float(h) - p.y, px, t->color);
        }
    }
}

void Graphics::Render() {
    if (!drawing_) return;
    EnsureTarget();
    if (!renderer_) return;
    DrawScene(renderer_, surface_->w, surface_->h, nullptr, this, *fonts_);
}

void Graphics::DrawTexture(Rect screen, const Texture& texture, Color tint) {
    if (!drawing_ || !renderer_) return;
    SDL_Texture* tex = TextureFor(renderer_, texture);
    if (!tex) return;
    Color32 c(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_FRect dst{screen.x, float(surface_->h) - screen.y - screen.height, screen.width, screen.height};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

namespace {
Texture FromSurface(SDL_Surface* s, bool opaque) {
    auto t = MakeTexture(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<const Uint8*>(s->pixels) + std::size_t(s->h - 1 - y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + x * 4;
            t->SetPixel(x, y, Color32{p[0], p[1], p[2], opaque ? Uint8(255) : p[3]});
        }
    }
    return t;
}
} // namespace

Texture Graphics::RenderCamera(const Camera& camera) {
    int w = Screen::width(), h = Screen::height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return MakeTexture(w, h);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // A camera lives in a host, and every host has its drawing module and its fonts.
        DrawScene(r, w, h, &camera, nullptr, *Host::Current().RequireModule<Graphics>().fonts_);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
    }
    Texture t = FromSurface(s, true);
    SDL_FreeSurface(s);
    return t;
}

Texture Graphics::ReadPixels() const {
    if (!surface_) return MakeTexture(0, 0);
    if (renderer_) SDL_RenderFlush(renderer_);
    return FromSurface(surface_, false);
}

Color32 Graphics::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    if (renderer_) SDL_RenderFlush(renderer_);
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) +
                     std::size_t(surface_->h - 1 - y) * surface_->pitch + x * 4;
    return Color32{p[0], p[1], p[2], p[3]};
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file) const {
    Texture t = ReadPixels();
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".bmp") {
        if (!surface_ || SDL_SaveBMP(surface_, file.c_str()) != 0) {
            Log::Error("screenshot not written: " + file.string());
            return false;
        }
        return true;
    }
    if (!WritePng(file, *t)) {
        Log::Error("screenshot not written: " + file.string());
        return false;
    }
    return true;
}

// --- a small PNG writer: 8-bit RGB, zlib "stored" blocks (no compression needed) ----------

namespace {
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static std::uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(std::uint8_t(v >> s));
}
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()));
}
} // namespace

bool WritePng(const std::filesystem::path& file, const TextureData& image) {
    int w = image.width(), h = image.height();
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(h) * (std::size_t(w) * 3 + 1));
    for (int y = h - 1; y >= 0; --y) { // PNG rows run top to bottom
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            Color32 c = image.GetPixel(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
        }
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (auto v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t i = 0; i < raw.size() || i == 0; i += 65535) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - i);
        bool last = i + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(i), raw.begin() + std::ptrdiff_t(i + n));
        if (last) break;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, std::uint32_t(w));
    Put32(ihdr, std::uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    std::ofstream f(file, std::ios::binary);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(f);
}

} // namespace host
