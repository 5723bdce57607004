/*
 * Paints flat colours and brush pictures straight into a texture's pixels. Bind points a span at
 * the pixels and records the size, and FillTexture and AddTexture then work on that span, so a
 * texture has to be bound first. The span owns nothing, so the pixels must outlive it.
 */
#include "workshop/TextureJobHelper.h"

#include <cmath>

#include "platform/math/Mathf.h"

TextureJobHelper::TextureJobHelper(const host::Texture& texture) {
    Bind(texture);
}

void TextureJobHelper::Bind(const host::Texture& texture) {
    // An empty reference clears both the span and the size, so later fills and strokes find no
    // pixels and change nothing.
    if (!texture) {
        textureRow = {};
        textureSize = {};
        return;
    }
    textureRow = std::span<host::Color32>(texture->pixels());
    textureSize = {texture->width(), texture->height()};
}

host::Color32 TextureJobHelper::ToColor32(host::Color c) {
    auto ch = [](float v) {
        return static_cast<std::uint8_t>(std::nearbyint(host::Mathf::Clamp01(v) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void TextureJobHelper::FillTexture(host::Color color) {
    TextureFill job{ToColor32(color), textureRow};
    for (int k = 0; k < int(textureRow.size()); ++k)
        job.Execute(k);
}

void TextureJobHelper::FillTexture(host::Color color, const host::Texture& texture) {
    Bind(texture);
    FillTexture(color);
}

void TextureJobHelper::BrushJob::Execute(int index) {
    j = index;
    for (i = 0; i < width; ++i) {
        int e = i + j * width;
        // AddTexture passes one index per brush pixel, so this test also drops the indexes past
        // the last row: a 4 x 4 brush has 16 entries, and from j = 4 on e is 16 or more.
        if (e < 0 || e >= int(_brushData.size())) continue;
        float a = _brushData[e].a / 255.0f;
        if (a <= 0) continue;
        float px = x + i, py = y + j;
        int fx = int(std::floor(px)), fy = int(std::floor(py));
        // Off-texture pixels are skipped one by one, so no column wraps onto the next row.
        if (fx < 0 || fy < 0 || fx >= textureWidth * scale || fy >= textureHeight * scale) continue;
        // The position and the brush are in scaled pixels: at scale 2, px 150 and 151 both land on
        // texel 75, so one stroke can blend the same texel more than once.
        int tx = int(std::floor(px / scale)), ty = int(std::floor(py / scale));
        if (tx >= textureWidth || ty >= textureHeight) continue;
        int texel = tx + textureWidth * ty;
        if (texel < 0 || texel >= int(_textureData.size())) continue;
        host::Color old = ConvertColor(_textureData[texel]);
        float k = std::min(a, 1.0f);
        host::Color now{old.r + (_color.r - old.r) * k, old.g + (_color.g - old.g) * k,
                        old.b + (_color.b - old.b) * k, 1};
        host::Color32 out = now;
        if (!(out == _textureData[texel])) {
            _textureData[texel] = out;
            ++count;
        }
    }
}

int TextureJobHelper::AddTexture(host::Color color, Vector2Int size, host::Vector2 position, float scale,
                                 std::span<const host::Color32> brushData) {
    BrushJob job;
    job._brushData = brushData;
    job._textureData = textureRow;
    job.width = size.x;
    job.height = size.y;
    job.textureWidth = textureSize.x;
    job.textureHeight = textureSize.y;
    job.x = position.x;
    job.y = position.y;
    job._color = color;
    job.scale = scale;
    for (int k = 0; k < int(brushData.size()); ++k)
        job.Execute(k);
    return 0;
}
