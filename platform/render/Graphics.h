#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "platform/core/Host.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FPoint;

namespace host {

class Camera;
class FontCache;
class SplineShape;
class LineRenderer;
struct Vector3;

// Draws the scene into an off-screen surface with SDL's software renderer, so a frame is
// real pixels with or without a window: every camera by depth (sprites by sorting layer,
// order and depth), then the screen canvases, then the GUI pass's immediate draws.
// Made on first use; headless runs that never ask for pixels draw nothing.
class Graphics : public Module {
public:
    // Made with every host, idle until asked for: the first Get() starts drawing every frame
    // (a window or a screenshot run); headless tests draw nothing unless they ask.
    static Graphics& Get();
    Graphics();
    ~Graphics() override;

    void Render() override;

    // Immediate drawing, for GUI passes: a texture over a screen rectangle (pixels, origin
    // bottom left), alpha-blended with a tint.
    void DrawTexture(Rect screen, const Texture& texture, Color tint = Color::white());

    // One camera alone, drawn now into a screen-sized picture (alpha 255). Needs no
    // running module, so a headless run can take one picture without drawing every frame.
    static Texture RenderCamera(const Camera& camera);
    // The last drawn frame.
    Texture ReadPixels() const;
    Color32 PixelAt(int x, int y) const;                          // origin bottom left
    bool SaveScreenshot(const std::filesystem::path& file) const; // .png or .bmp

    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; } // for the window to present

private:
    void EnsureTarget();
    static void DrawScene(SDL_Renderer* r, int w, int h, const Camera* only, Graphics* cache,
                          FontCache& fonts);
    static void DrawSplineShape(SDL_Renderer* r, const SplineShape& shape,
                                const std::function<SDL_FPoint(Vector3)>& toScreen);
    static void DrawLine(SDL_Renderer* r, const LineRenderer& line,
                         const std::function<SDL_FPoint(Vector3)>& toScreen);
    SDL_Texture* TextureFor(SDL_Renderer* r, const Texture& t);
    // The picture scaled once to w x h (flipped, tinted), kept while it is drawn so.
    SDL_Texture* ExactCopy(const Texture& t, int w, int h, int flip, Color32 tint, bool& opaque);
    // The picture drawn once onto a parallelogram in a w x h box (three corners: see Shapes.h).
    SDL_Texture* WarpedCopy(const Texture& t, const int (&corners)[6], int w, int h, Color32 tint);
    void DropExactCopies(bool all);

    bool drawing_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    struct Cached {
        SDL_Texture* texture;
        std::uint64_t version;
        std::weak_ptr<TextureData> source;
    };
    std::map<const TextureData*, Cached> cache_;
    struct ExactKey {
        const TextureData* source;
        int w, h, flip;
        std::uint32_t tint;
        std::array<int, 6> corners{}; // a turned copy's; zero for a scaled one
        auto operator<=>(const ExactKey&) const = default;
    };
    struct Exact {
        SDL_Texture* texture;
        std::uint64_t version;
        std::weak_ptr<TextureData> source;
        long long lastFrame;
        bool opaque;
    };
    std::map<ExactKey, Exact> exact_;
    // Smoothed upright copies at the size a turned picture is drawn, so that turning it each
    // frame only copies texels.
    struct Smoothed {
        Texture pixels;
        std::uint64_t version;
        std::weak_ptr<TextureData> source;
        long long lastFrame;
    };
    std::map<std::tuple<const TextureData*, int, int>, Smoothed> smoothed_;
    const Texture& SmoothedCopy(const Texture& t, int w, int h);
    std::set<ExactKey> askedBefore_, askedNow_; // sizes drawn scaled in the last frame and this one
    long long frame_ = 0;
    std::unique_ptr<FontCache> fonts_; // closed with the module
};

bool WritePng(const std::filesystem::path& file, const TextureData& image);

} // namespace host
