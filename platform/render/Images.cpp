/*
 * Turns a picture file into a texture, or returns null with a logged warning if opening, decoding
 * or converting fails. The file's extension picks the decoder, and the decoded surface is then
 * converted to RGBA and copied row by row into the texture. The surfaces are freed here, so the
 * caller receives only the texture.
 */
#include "platform/render/Images.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace host {

namespace {

bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The cast matters: tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

// Our rows run bottom to top; a surface's top to bottom.
Texture FromSurface(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto t = MakeTexture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied singly because pitch may exceed the pixel bytes; with height 3, texture
        // row 0 reads surface row 2.
        const auto* row =
            static_cast<const Uint8*>(rgba->pixels) + std::size_t(rgba->h - 1 - y) * rgba->pitch;
        std::memcpy(&t->pixels()[std::size_t(y) * rgba->w], row, std::size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    t->Apply();
    return t;
}

} // namespace

Texture LoadImageFile(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* src = SDL_RWFromFile(file.c_str(), "rb");
    if (!src) {
        Log::Warning("picture not readable: " + file.string());
        return nullptr;
    }
    SDL_Surface* s = nullptr;
    if (IsSvg(file)) {
        // Only an SVG uses the requested size; negative values become 0.
        s = IMG_LoadSizedSVG_RW(src, std::max(0, width), std::max(0, height));
        SDL_RWclose(src);
    } else {
        s = IMG_Load_RW(src, 1); // closes the stream
    }
    if (!s || s->w <= 0 || s->h <= 0) {
        Log::Warning("picture not decoded: " + file.string() + " (" + IMG_GetError() + ")");
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    Texture t = FromSurface(s);
    SDL_FreeSurface(s);
    if (!t) Log::Warning("picture not converted: " + file.string());
    return t;
}

} // namespace host
