// Pictures scaled once to the size they are drawn at, so a frame copies them 1:1.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/Graphics.h"

namespace host {

namespace {
// Bigger copies than a few screens are not worth their memory; those are drawn scaled.
constexpr long long kMostPixels = 4LL * 1920 * 1080;

std::uint32_t Packed(Color32 c) {
    return std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16 | std::uint32_t(c.a) << 24;
}

// The picture's colour at (fx, fy) in texel units (rows bottom to top, texel centres at .5):
// the four texels around it blended, weighted by their alpha so that clear texels lend no dark
// fringe.
Color32 Sample(const Texture& t, float fx, float fy) {
    const int tw = t->width(), th = t->height();
    const auto& px = t->pixels();
    // 8-bit fractions: the four weights sum to 65536.
    const int ix = int(std::floor((fx - 0.5f) * 256)), iy = int(std::floor((fy - 0.5f) * 256));
    const int x0 = ix >> 8, y0 = iy >> 8, ax = ix & 255, ay = iy & 255;
    const int xa = std::clamp(x0, 0, tw - 1), xb = std::clamp(x0 + 1, 0, tw - 1);
    const int ya = std::clamp(y0, 0, th - 1), yb = std::clamp(y0 + 1, 0, th - 1);
    const Color32 c[4] = {px[std::size_t(ya) * tw + xa], px[std::size_t(ya) * tw + xb],
                          px[std::size_t(yb) * tw + xa], px[std::size_t(yb) * tw + xb]};
    const std::uint32_t w[4] = {std::uint32_t((256 - ax) * (256 - ay)), std::uint32_t(ax * (256 - ay)),
                                std::uint32_t((256 - ax) * ay), std::uint32_t(ax * ay)};
    if ((c[0].a & c[1].a & c[2].a & c[3].a) == 255) { // inside the picture: a plain blend
        std::uint32_t r = 0, g = 0, b = 0;
        for (int i = 0; i < 4; ++i) {
            r += w[i] * c[i].r;
            g += w[i] * c[i].g;
            b += w[i] * c[i].b;
        }
        return Color32{Uint8((r + 32768) >> 16), Uint8((g + 32768) >> 16), Uint8((b + 32768) >> 16), 255};
    }
    std::uint64_t r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t wa = std::uint64_t(w[i]) * c[i].a;
        r += wa * c[i].r;
        g += wa * c[i].g;
        b += wa * c[i].b;
        a += wa;
    }
    if (a == 0) return Color32{0, 0, 0, 0};
    return Color32{Uint8(r / a), Uint8(g / a), Uint8(b / a), Uint8((a + 32768) >> 16)};
}

// Smoothed copies come in sizes of steps of an eighth, so that neither a turn's rounding of the
// corners nor a camera slowly zooming makes a new one every frame.
int Stepped(float v) {
    const float k = std::ceil(std::log(std::max(v, 8.0f) / 8.0f) / std::log(1.125f));
    return int(std::ceil(8.0f * std::pow(1.125f, k)));
}

// Multiplies a surface's pixels by the tint, as SDL's colour and alpha modulation would.
void Tint(SDL_Surface* s, Color32 tint) {
    if (Packed(tint) == 0xFFFFFFFFu) return;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Color32*>(static_cast<Uint8*>(s->pixels) + std::size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Color32& c = row[x];
            c = Color32{Uint8(c.r * tint.r / 255), Uint8(c.g * tint.g / 255), Uint8(c.b * tint.b / 255),
                        Uint8(c.a * tint.a / 255)};
        }
    }
}
} // namespace

SDL_Texture* Graphics::ExactCopy(const Texture& t, int w, int h, int flip, Color32 tint, bool& opaque) {
    if (!renderer_ || !t || t->width() == 0 || t->height() == 0) return nullptr;
    if (w <= 0 || h <= 0 || (long long)w * h > kMostPixels) return nullptr;
    ExactKey key{t.get(), w, h, flip, Packed(tint)};
    auto it = exact_.find(key);
    if (it != exact_.end() && !it->second.source.expired() && it->second.version == t->version()) {
        it->second.lastFrame = frame_;
        opaque = it->second.opaque;
        return it->second.texture;
    }
    if (it != exact_.end()) {
        SDL_DestroyTexture(it->second.texture);
        exact_.erase(it);
    }
    // A size seen for the first time may be a sprite growing frame by frame (a tween, a zoom):
    // drawn scaled until it holds for a second frame.
    if (!askedBefore_.contains(key)) {
        askedNow_.insert(key);
        return nullptr;
    }
    // Our rows run bottom to top; SDL's top to bottom.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, t->width(), t->height(), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* tex = nullptr;
    bool solid = true;
    if (src && dst) {
        for (int y = 0; y < t->height(); ++y) {
            auto* row = static_cast<Uint8*>(src->pixels) + std::size_t(t->height() - 1 - y) * src->pitch;
            std::memcpy(row, &t->pixels()[std::size_t(y) * t->width()], std::size_t(t->width()) * 4);
        }
        for (const Color32& c : t->pixels())
            if (c.a != 255) {
                solid = false;
                break;
            }
        // A picture blown up is smoothed once at a stepped size near this one, then each size
        // the zoom passes through takes its nearest texels.
        const int sw = Stepped(float(w)), sh = Stepped(float(h));
        if (t->filter == TextureFilter::Linear && (w > t->width() * 5 / 4 || h > t->height() * 5 / 4) &&
            (long long)sw * sh <= kMostPixels) {
            const Texture& smooth = SmoothedCopy(t, sw, sh);
            const Color32* from = smooth->pixels().data();
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<Color32*>(static_cast<Uint8*>(dst->pixels) +
                                                       std::size_t(y) * dst->pitch);
                const int fy = std::min(sh - 1, int((float(h - 1 - y) + 0.5f) * float(sh) / float(h)));
                for (int x = 0; x < w; ++x)
                    row[x] = from[std::size_t(fy) * sw +
                                  std::min(sw - 1, int((float(x) + 0.5f) * float(sw) / float(w)))];
            }
        } else {
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(src, nullptr, dst, nullptr);
        }
        auto* px = static_cast<Uint32*>(dst->pixels);
        const int stride = dst->pitch / 4;
        if (flip & SDL_FLIP_HORIZONTAL)
            for (int y = 0; y < h; ++y)
                std::reverse(px + std::size_t(y) * stride, px + std::size_t(y) * stride + w);
        if (flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < h / 2; ++y)
                std::swap_ranges(px + std::size_t(y) * stride, px + std::size_t(y) * stride + w,
                                 px + std::size_t(h - 1 - y) * stride);
        solid = solid && tint.a == 255;
        Tint(dst, tint);
        tex = SDL_CreateTextureFromSurface(renderer_, dst);
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    if (!tex) return nullptr;
    exact_[key] = Exact{tex, t->version(), t, frame_, solid};
    opaque = solid;
    return tex;
}

SDL_Texture* Graphics::WarpedCopy(const Texture& t, const int (&corners)[6], int w, int h, Color32 tint) {
    if (!renderer_ || !t || t->width() == 0 || t->height() == 0) return nullptr;
    if (w <= 0 || h <= 0 || (long long)w * h > kMostPixels) return nullptr;
    ExactKey key{t.get(),
                 w,
                 h,
                 -1,
                 Packed(tint),
                 {corners[0], corners[1], corners[2], corners[3], corners[4], corners[5]}};
    auto it = exact_.find(key);
    if (it != exact_.end() && !it->second.source.expired() && it->second.version == t->version()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    if (it != exact_.end()) {
        SDL_DestroyTexture(it->second.texture);
        exact_.erase(it);
    }
    // p = c0 + s (c1 - c0) + u (c3 - c0), solved for (s, u) at every pixel centre of the box.
    const float ox = float(corners[0]), oy = float(corners[1]);
    const float ax = float(corners[2]) - ox, ay = float(corners[3]) - oy;
    const float bx = float(corners[4]) - ox, by = float(corners[5]) - oy;
    const float det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-6f) return nullptr;
    // Written straight into the texture's own pixels: no surface to make and convert.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    // A turned picture is made again every frame it turns. One blown up is first smoothed to
    // its drawn size, once, so each frame takes the nearest texel of that.
    const Texture* from = &t;
    const int sw = Stepped(std::hypot(ax, ay)), sh = Stepped(std::hypot(bx, by));
    if (t->filter == TextureFilter::Linear && (sw > t->width() * 5 / 4 || sh > t->height() * 5 / 4) &&
        (long long)sw * sh <= kMostPixels)
        from = &SmoothedCopy(t, sw, sh);
    const int tw = (*from)->width(), th = (*from)->height();
    const Color32* src = (*from)->pixels().data();
    const bool white = Packed(tint) == 0xFFFFFFFFu;
    // s and u change by a constant step along a row; the row's span inside the picture is cut
    // out first, so only covered pixels are sampled.
    const float sdx = by / det, udx = -ay / det;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Color32*>(static_cast<Uint8*>(pixels) + std::size_t(y) * pitch);
        std::fill(row, row + w, Color32{0, 0, 0, 0});
        const float py = float(y) + 0.5f - oy, px0 = 0.5f - ox;
        const float s0 = (px0 * by - py * bx) / det, u0 = (ax * py - ay * px0) / det;
        float lo = 0, hi = float(w);
        auto within = [&](float v0, float dv) { // x range with 0 <= v0 + dv x < 1
            if (std::fabs(dv) < 1e-12f) {
                if (v0 < 0 || v0 >= 1) hi = lo;
                return;
            }
            float xa = (0 - v0) / dv, xb = (1 - v0) / dv;
            lo = std::max(lo, std::min(xa, xb));
            hi = std::min(hi, std::max(xa, xb));
        };
        within(s0, sdx);
        within(u0, udx);
        int x0 = std::max(0, int(std::floor(lo)) - 1), x1 = std::min(w, int(std::ceil(hi)) + 1);
        // Texel coordinates in 16.16 fixed point, stepped along the row.
        std::int64_t fs = std::llround(double(s0 + sdx * float(x0)) * tw * 65536.0);
        std::int64_t fu = std::llround(double(u0 + udx * float(x0)) * th * 65536.0);
        const std::int64_t ds = std::llround(double(sdx) * tw * 65536.0);
        const std::int64_t du = std::llround(double(udx) * th * 65536.0);
        for (int x = x0; x < x1; ++x, fs += ds, fu += du) {
            const std::int64_t is = fs >> 16, iu = fu >> 16;
            if (is < 0 || is >= tw || iu < 0 || iu >= th) continue;
            Color32 c = src[std::size_t(iu) * tw + std::size_t(is)];
            if (!white)
                c = Color32{Uint8(c.r * tint.r / 255), Uint8(c.g * tint.g / 255), Uint8(c.b * tint.b / 255),
                            Uint8(c.a * tint.a / 255)};
            row[x] = c;
        }
    }
    SDL_UnlockTexture(tex);
    exact_[key] = Exact{tex, t->version(), t, frame_, false};
    return tex;
}

const Texture& Graphics::SmoothedCopy(const Texture& t, int w, int h) {
    auto key = std::tuple{static_cast<const TextureData*>(t.get()), w, h};
    auto it = smoothed_.find(key);
    if (it == smoothed_.end() || it->second.source.expired() || it->second.version != t->version()) {
        Texture copy = MakeTexture(w, h, Color32{0, 0, 0, 0});
        const float sx = float(t->width()) / float(w), sy = float(t->height()) / float(h);
        auto& out = copy->pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[std::size_t(y) * w + x] = Sample(t, (float(x) + 0.5f) * sx, (float(y) + 0.5f) * sy);
        it = smoothed_.insert_or_assign(key, Smoothed{copy, t->version(), t, frame_}).first;
    }
    it->second.lastFrame = frame_;
    return it->second.pixels;
}

void Graphics::DropExactCopies(bool all) {
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    if (all) askedBefore_.clear();
    // A copy not drawn in the last frames is a size that has passed (a sprite growing in a tween).
    for (auto it = exact_.begin(); it != exact_.end();)
        if (all || it->second.lastFrame + 2 < frame_ || it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = exact_.erase(it);
        } else {
            ++it;
        }
    for (auto it = smoothed_.begin(); it != smoothed_.end();)
        if (all || it->second.lastFrame + 2 < frame_ || it->second.source.expired())
            it = smoothed_.erase(it);
        else
            ++it;
    // A picture let go (its scene unloaded) takes its uploaded copy with it.
    std::erase_if(cache_, [](const auto& e) {
        if (!e.second.source.expired()) return false;
        SDL_DestroyTexture(e.second.texture);
        return true;
    });
}

} // namespace host
