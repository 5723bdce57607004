#pragma once
#include <filesystem>

#include "platform/render/Texture.h"

namespace host {

// Decodes a picture file through SDL2_image: a raster file (PNG, ...) at its own size, an SVG
// drawn at `width` x `height` pixels (0 for one of them keeps the drawing's proportions, both 0
// its own size). None, with a log line, when the file is missing or is no picture.
Texture LoadImageFile(const std::filesystem::path& file, int width = 0, int height = 0);

} // namespace host
