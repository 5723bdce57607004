#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// Fills and paints a texture's raw pixels. The jobs run to completion inside each call.
class TextureJobHelper {
public:
    std::span<host::Color32> textureRow;
    Vector2Int textureSize;

    // Writes one colour into every element.
    struct TextureFill {
        host::Color32 _color;
        std::span<host::Color32> _textureRow;
        void Execute(int index) { _textureRow[index] = _color; }
    };

    // Paints a brush picture over the texture, one brush row per index.
    struct BrushJob {
        std::span<const host::Color32> _brushData;
        std::span<host::Color32> _textureData;
        int width = 0, height = 0;
        int textureWidth = 0, textureHeight = 0;
        float x = 0, y = 0;
        host::Color _color;
        float scale = 1;
        int count = 0;
        int i = 0, j = 0;
        void Execute(int index);
        static host::Color ConvertColor(host::Color32 c) { return c; }
    };

    TextureJobHelper() = default;
    explicit TextureJobHelper(const host::Texture& texture);

    void FillTexture(host::Color color);
    void FillTexture(host::Color color, const host::Texture& texture);
    int AddTexture(host::Color color, Vector2Int size, host::Vector2 position, float scale,
                   std::span<const host::Color32> brushData);
    static float GetTextureScale(float defoult, float current) { return defoult / current; }

    // Channels clamped to 0..1, x 255, rounded to nearest with halves to even.
    static host::Color32 ToColor32(host::Color c);

private:
    void Bind(const host::Texture& texture);
};
