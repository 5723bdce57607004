// Pictures turned into SDL textures, and the module's cache of them.
#include <SDL2/SDL.h>

#include <cstring>

#include "platform/render/Graphics.h"
#include "platform/render/Shapes.h"

namespace host {

namespace draw {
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
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // A scaled picture is sampled between its pixels, so drawings stay smooth at any size.
    SDL_SetTextureScaleMode(tex,
                            t->filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return tex;
}
} // namespace draw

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
    SDL_Texture* tex = draw::CreateSdlTexture(r, t);
    if (r == renderer_ && tex) cache_[t.get()] = Cached{tex, t->version(), t};
    return tex;
}

} // namespace host
