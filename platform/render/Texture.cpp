#include "platform/render/Texture.h"

#include <algorithm>

namespace host {

TextureData::TextureData(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::size_t(width_) * height_, fill) {
}

Color32 TextureData::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, std::max(0, width_ - 1));
    y = std::clamp(y, 0, std::max(0, height_ - 1));
    if (pixels_.empty()) return {};
    return pixels_[std::size_t(y) * width_ + x];
}

void TextureData::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = c;
}

void TextureData::Fill(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

} // namespace host
