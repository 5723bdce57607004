/*
 * Converts between UTF-8 and code points, lays text out on a fixed-advance grid and computes the
 * bend of a curved line. ForceMeshUpdate decodes the text, settles the font size, then places the
 * characters and groups them into words. Its results stay as they are until the next call, so call
 * it again after changing the text or size and before reading them.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
        // continuation byte in lead position gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, so the loop below can't read
        // past it. With extra at 0 the bound is one higher and never trips.
        if (extra < 0 || i + std::size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((n >> 6) != 2) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so the next can start a character of its
        // own: C3 41 decodes to U+FFFD and "A".
        i += ok ? std::size_t(extra) + 1 : 1;
    }
    return out;
}

TextCurve::Placement TextCurve::Place(float x, float lineWidth, float arcDegrees) {
    float arc = arcDegrees * std::numbers::pi_v<float> / 180;
    // Too flat to tell from a straight line (and no circle to put it on).
    if (std::abs(arc) < 1e-4f || lineWidth <= 0) return {};
    float radius = lineWidth / arc; // negative: the centre is above the line
    float phi = x / radius;
    return {{radius * std::sin(phi) - x, radius * (std::cos(phi) - 1)},
            -phi * 180 / std::numbers::pi_v<float>};
}

void RichText::ForceMeshUpdate() {
    std::u32string cps = DecodeUtf8(text);
    // Auto-sizing: the largest size within the limits whose widest line fits the box.
    std::size_t widest = 0, current = 0, lines = 1;
    for (char32_t c : cps) {
        if (c == U'\n') {
            ++lines;
            current = 0;
        } else
            widest = std::max(widest, ++current);
    }
    usedSize_ = fontSize;
    if (enableAutoSizing) {
        // Ten characters on one line in a 200 x 50 box give 33.3 by width and 50 by height, so
        // 33.3 is used. Without characters the width sets no limit, which also avoids dividing by
        // zero. The clamp needs fontSizeMin <= fontSizeMax.
        float byWidth = widest ? rectSize.x / (0.6f * float(widest)) : fontSizeMax;
        float byHeight = rectSize.y / float(lines);
        usedSize_ = std::clamp(std::min(byWidth, byHeight), fontSizeMin, fontSizeMax);
    }
    characters_.clear();
    words_.clear();
    float advance = 0.6f * usedSize_, x = 0, y = 0;
    bool inWord = false;
    for (char32_t c : cps) {
        if (c == U'\n') {
            x = 0;
            y -= usedSize_;
            // A line break ends the word and gets no entry of its own, so indices run behind the
            // text's code points: in "a\nb" the "b" has index 1.
            inWord = false;
            continue;
        }
        CharacterInfo ci;
        ci.character = c;
        ci.bottomLeft = {x, y};
        ci.topLeft = {x, y + usedSize_};
        ci.topRight = {x + advance, y + usedSize_};
        ci.bottomRight = {x + advance, y};
        ci.isVisible = c != U' ' && c != U'\t';
        characters_.push_back(ci);
        int index = int(characters_.size()) - 1;
        if (ci.isVisible) {
            if (!inWord) words_.push_back({index, index});
            words_.back().lastCharacterIndex = index;
            inWord = true;
        } else
            inWord = false;
        x += advance;
    }
}

} // namespace host
