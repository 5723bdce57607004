// The drawing module: its off-screen surface and renderer, the frame, and immediate draws.
#include "platform/render/Graphics.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/TextDrawing.h"

namespace host {

// Needs a current host holding this module. The first call also makes the target at once, so
// immediate draws can work before the next Render.
Graphics& Graphics::Get() {
    auto& g = Host::Current().RequireModule<Graphics>();
    if (!g.drawing_) {
        g.drawing_ = true;
        g.EnsureTarget();
    }
    return g;
}

Graphics::Graphics() : fonts_(std::make_unique<FontCache>()) {}

// Textures go before the renderer that owns them, since destroying it frees them too, and the
// renderer goes before the surface it draws into.
Graphics::~Graphics() {
    fonts_->DropTextures(); // they go with the renderer
    DropExactCopies(true);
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

// A change of screen size replaces surface and renderer, and every texture made by the old
// renderer must go with them. The maps are emptied as well, or later lookups would find dead
// textures.
void Graphics::EnsureTarget() {
    int w = Screen::width(), h = Screen::height();
    if (surface_ && surface_->w == w && surface_->h == h) return;
    DropExactCopies(true);
    for (auto& [k, c] : cache_)
        SDL_DestroyTexture(c.texture);
    cache_.clear();
    fonts_->DropTextures();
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

void Graphics::Render() {
    if (!drawing_) return;
    EnsureTarget();
    if (!renderer_) return;
    // The count moves on before the clean-up, which measures age against it: a copy last used in
    // frame 10 is dropped in frame 13.
    ++frame_;
    DropExactCopies(false);
    DrawScene(renderer_, surface_->w, surface_->h, nullptr, this, *fonts_);
}

void Graphics::DrawTexture(Rect screen, const Texture& texture, Color tint) {
    if (!drawing_ || !renderer_) return;
    SDL_Texture* tex = TextureFor(renderer_, texture);
    if (!tex) return;
    Color32 c(tint);
    // The tint is state kept on the cached texture, so it is set for each draw, even for white.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // SDL measures y from the top: on a surface 600 high, a rectangle at y = 100 with height 50
    // starts at 450.
    SDL_FRect dst{screen.x, float(surface_->h) - screen.y - screen.height, screen.width, screen.height};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

} // namespace host
