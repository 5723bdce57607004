// The font cache and text drawing onto the scene's SDL surface.
#pragma once
#include <map>
#include <string>

#include "platform/math/Color.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace host {

// Fonts by pixel size, opened on first use from the system's DejaVu (or $VROOM_FONT). Each cache
// holds one use of the font engine, so the engine closes when the last cache goes.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    TTF_Font* OfSize(int px);

private:
    std::map<int, TTF_Font*> fonts_;
    bool engine_ = false; // this cache holds one TTF_Init
    bool failed_ = false;
};

// Draws a text centred on a screen point (SDL pixel space), `px` pixels high.
void DrawText(SDL_Renderer* r, FontCache& fonts, const std::string& text, float cx, float cy, float px,
              Color color);

} // namespace host
