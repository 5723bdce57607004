#pragma once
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

// UTF-8 to code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

} // namespace host
