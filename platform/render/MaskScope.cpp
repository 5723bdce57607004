// The sprite mask: pixels a masked sprite drew on the wrong side of its masks get their old colour back.
#include "platform/render/MaskScope.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace host {

// Keeps the pixels under the sprite before it is drawn, as the destructor can only restore what
// was read here. Without mask interaction, or with no part on the screen, the scope stays
// inactive.
MaskScope::MaskScope(SDL_Renderer* r, const SpriteRenderer& s, const std::vector<const SpriteMask*>& masks,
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
    // Screen points count y upwards but pixel rows run down, so the higher point gives the first
    // row. With h 1080 and y from 100 to 200, rows 879 up to 981 are kept, one spare pixel on each
    // side.
    int y0 = std::max(0, int(std::floor(h - std::max(lo.y, hi.y))) - 1);
    int y1 = std::min(h, int(std::ceil(h - std::min(lo.y, hi.y))) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    rect_ = {x0, y0, x1 - x0, y1 - y0};
    before_.resize(std::size_t(rect_.w) * rect_.h);
    SDL_Rect area{rect_.x, rect_.y, rect_.w, rect_.h};
    active_ = SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, before_.data(), rect_.w * 4) == 0;
}

MaskScope::~MaskScope() {
    if (!active_) return;
    SDL_Rect area{rect_.x, rect_.y, rect_.w, rect_.h};
    std::vector<Uint32> after(before_.size());
    if (SDL_RenderReadPixels(r_, &area, SDL_PIXELFORMAT_RGBA32, after.data(), rect_.w * 4) != 0) return;
    for (int y = 0; y < rect_.h; ++y)
        for (int x = 0; x < rect_.w; ++x) {
            std::size_t i = std::size_t(y) * rect_.w + x;
            // A pixel the sprite left as it was needs no mask test.
            if (after[i] == before_[i]) continue;
            Vector3 world =
                cam_.ScreenToWorldPoint({rect_.x + x + 0.5f, float(h_) - (rect_.y + y + 0.5f), 0});
            bool covered = std::any_of(masks_.begin(), masks_.end(),
                                       [&](const SpriteMask* m) { return m->Covers(world); });
            // With no mask acting on it, `covered` is false everywhere, so a sprite visible only
            // inside masks vanishes and one visible outside stays whole.
            if (covered != inside_) after[i] = before_[i];
        }
    SDL_Texture* tex =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rect_.w, rect_.h);
    if (!tex) return;
    SDL_UpdateTexture(tex, nullptr, after.data(), rect_.w * 4);
    // No blending: the rectangle already holds finished colours and has to replace what is there.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r_, tex, nullptr, &area);
    SDL_DestroyTexture(tex);
}

} // namespace host
