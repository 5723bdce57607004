#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"

namespace host {

// How a texture is sampled when drawn bigger or smaller than its pixels.
enum class TextureFilter { Nearest, Linear };

// Pixels in memory, editable one by one; rows run bottom to top.
class TextureData {
public:
    TextureData(int width, int height, Color32 fill = {0, 0, 0, 255});
    int width() const { return width_; }
    int height() const { return height_; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    // A change counter: whoever caches a copy of the pixels compares it.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32>& pixels() { return pixels_; }

    // Pictures are smoothed when scaled; pixel data that must stay crisp asks for Nearest.
    TextureFilter filter = TextureFilter::Linear;

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

using Texture = std::shared_ptr<TextureData>;

inline Texture MakeTexture(int width, int height, Color32 fill = {0, 0, 0, 255}) {
    return std::make_shared<TextureData>(width, height, fill);
}

} // namespace host
