// The sprite mask applied while one sprite renderer is drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"

struct SDL_Renderer;

namespace host {

// Lets a sprite renderer that interacts with masks show only inside (or outside) the masks
// acting on it: the pixels under it are kept before it is drawn, and afterwards every pixel
// on the wrong side of the masks gets its old colour back.
class MaskScope {
public:
    MaskScope(SDL_Renderer* r, const SpriteRenderer& s, const std::vector<const SpriteMask*>& masks,
              const Camera& cam, int w, int h);
    MaskScope(const MaskScope&) = delete;
    MaskScope& operator=(const MaskScope&) = delete;
    ~MaskScope();

private:
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };

    SDL_Renderer* r_;
    const Camera& cam_;
    int h_;
    std::vector<const SpriteMask*> masks_;
    bool inside_ = true;
    bool active_ = false;
    Area rect_{};
    std::vector<std::uint32_t> before_;
};

} // namespace host
