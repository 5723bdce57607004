// The font cache and text drawing onto the scene's SDL surface.
#pragma once
#include <memory>

struct SDL_Renderer;

namespace host {

class RichText;

// Fonts by face, pixel size, weight and outline, and the textures of laid-out texts. Each cache
// holds one use of the font engine, so the engine closes when the last cache goes. Its textures
// belong to the owner's renderer, and the owner drops them before that renderer goes.
class FontCache {
public:
    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    void DropTextures();

    class Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// Draws a text centred on a screen point (SDL pixel space), `px` pixels high, with its outline,
// underlay, corner colours and curve. `keep`: the renderer is the cache owner's, so the text's
// textures are kept for the next frames; otherwise they are made for this draw only.
void DrawText(SDL_Renderer* r, FontCache& fonts, const RichText& text, float cx, float cy, float px,
              bool keep);

} // namespace host
