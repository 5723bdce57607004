// Text drawing: a text's lines rendered through the font cache and copied onto the surface.
#include "platform/render/TextDrawing.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace host {

FontCache::~FontCache() {
    for (auto& [px, font] : fonts_)
        TTF_CloseFont(font);
    if (engine_) TTF_Quit();
}

TTF_Font* FontCache::OfSize(int px) {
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

} // namespace host
