// Pictures and screenshots: a camera drawn into a texture, the frame's pixels, and the PNG writer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/TextDrawing.h"

namespace host {

namespace {
// Reads four bytes a pixel as red, green, blue and alpha, so the surface must have that layout.
// Surface rows run from the top and texture rows from the bottom: with 1080 rows, texture row 0
// comes from surface row 1079. `opaque` replaces the stored alpha by 255.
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

// Draws on a surface and software renderer of its own, so the frame on the screen is untouched. No
// cache is passed, because cached textures belong to another renderer. If the surface cannot be
// made, a texture of the same size comes back undrawn.
Texture Graphics::RenderCamera(const Camera& camera) {
    int w = Screen::width(), h = Screen::height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return MakeTexture(w, h);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // A camera lives in a host, and every host has its drawing module and its fonts.
        DrawScene(r, w, h, &camera, nullptr, *Host::Current().RequireModule<Graphics>().fonts_);
        // SDL queues drawing commands; they have to reach the surface before its pixels are read.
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

// Counts y from the bottom, like the textures. Without a surface, or outside it, the result is a
// default colour.
Color32 Graphics::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    if (renderer_) SDL_RenderFlush(renderer_);
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) +
                     std::size_t(surface_->h - 1 - y) * surface_->pitch + x * 4;
    return Color32{p[0], p[1], p[2], p[3]};
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file) const {
    // Needed for a BMP too: reading flushes the renderer, so the surface saved directly below
    // holds the finished frame.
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
    // Every extension but .bmp ends up as PNG data. Without a surface the texture is 0 x 0, which
    // WritePng refuses.
    if (!WritePng(file, *t)) {
        Log::Error("screenshot not written: " + file.string());
        return false;
    }
    return true;
}

// Compressed by SDL_image: a 1080p frame of flat colours takes a few hundred kilobytes.
bool WritePng(const std::filesystem::path& file, const TextureData& image) {
    int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return false;
    // Three bytes a pixel: alpha is dropped from the file.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    for (int y = 0; y < h; ++y) { // PNG rows run top to bottom, ours bottom to top
        // Steps by pitch and not by w * 3, since SDL may pad its rows.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + std::size_t(h - 1 - y) * s->pitch;
        const Color32* from = &image.pixels()[std::size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            row[x * 3] = from[x].r;
            row[x * 3 + 1] = from[x].g;
            row[x * 3 + 2] = from[x].b;
        }
    }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace host
