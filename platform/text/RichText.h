#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace host {

// A text on a scene object or a canvas. Its layout uses a fixed advance per character
// (0.6 x the font size, one line per "\n"), enough for layout logic and tests; drawing
// uses a real font where there is one.
class RichText : public Component {
public:
    struct CharacterInfo {
        char32_t character = 0;
        Vector2 bottomLeft, topLeft, topRight, bottomRight; // local to the text
        bool isVisible = true;
    };
    struct WordInfo {
        int firstCharacterIndex = 0;
        int lastCharacterIndex = 0;
    };

    std::string text;
    Color color = Color::white();
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18, fontSizeMax = 72;
    std::string font = "DejaVuSans";
    bool bold = false;
    int sortingOrder = 0;
    Vector2 rectSize{200, 50}; // the box the text fits into when auto-sizing
    float worldScale = 0.01f;  // world units per text unit on a scene object

    // Looks drawn around the glyphs; none at the defaults.
    Color outlineColor = Color::black();
    float outlineWidth = 0; // 0 to 1: the outline is this share of a third of the font size thick
    bool underlay = false;  // a shadow of the glyphs drawn under them
    Color underlayColor{0, 0, 0, 0.5f};
    Vector2 underlayOffset{4, -4}; // text units, y up
    float underlayDilate = 0;      // 0 to 1: grows the shadow like an outline
    float underlaySoftness = 0;    // 0 to 1: blurs its edge
    // Colours of the four corners (bottom left, top left, top right, bottom right) of each
    // laid-out character, in place of `color`; used while it matches the character count.
    std::vector<std::array<Color32, 4>> vertexColors;

    void SetText(std::string t) { text = std::move(t); }
    // Recomputes the layout now.
    void ForceMeshUpdate();
    int characterCount() const { return int(characters_.size()); }
    const std::vector<CharacterInfo>& characters() const { return characters_; }
    const std::vector<WordInfo>& words() const { return words_; }
    float fontSizeUsed() const { return enableAutoSizing ? usedSize_ : fontSize; } // after auto-sizing

private:
    std::vector<CharacterInfo> characters_;
    std::vector<WordInfo> words_;
    float usedSize_ = 36;
};

// Bends the line of the rich text on the same object along an arc: the line keeps its length
// and spans `arcDegrees` of a circle, its middle on top (a negative angle bends it down).
class TextCurve : public Component {
public:
    float arcDegrees = 0;

    struct Placement {
        Vector2 offset;  // from where the glyph would sit on the straight line, y up
        float angle = 0; // degrees, counter-clockwise
    };
    // Where a glyph centred `x` from the middle of a line `lineWidth` long goes.
    static Placement Place(float x, float lineWidth, float arcDegrees);
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
// Code points to UTF-8.
std::string EncodeUtf8(const std::u32string& text);

} // namespace host
