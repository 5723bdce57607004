// Pictures scaled once to the size they are drawn at, so a frame copies them 1:1.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Graphics.h"

namespace host {

namespace {
// Bigger copies than a few screens are not worth their memory; those are drawn scaled.
constexpr long long kMostPixels = 4LL * 1920 * 1080;

std::uint32_t Packed(Color32 c) {
    return std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16 | std::uint32_t(c.a) << 24;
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
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(src, nullptr, dst, nullptr); // nearest pixel, as the scaled draw was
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
    const int tw = t->width(), th = t->height();
    const auto& src = t->pixels();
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
        for (int x = x0; x < x1; ++x) {
            const float sv = s0 + sdx * float(x), uv = u0 + udx * float(x);
            if (sv < 0 || sv >= 1 || uv < 0 || uv >= 1) continue;
            Color32 c = src[std::size_t(std::min(th - 1, int(uv * float(th)))) * tw +
                            std::min(tw - 1, int(sv * float(tw)))];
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
}

} // namespace host
