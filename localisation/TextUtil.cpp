/*
 * Changes case, counts letters and replaces substrings in UTF-8 text. The string versions decode
 * to code points, work on those and encode again, while the single-character versions map by fixed
 * ranges and return whatever falls outside them unchanged.
 */
#include "localisation/TextUtil.h"

#include "platform/text/RichText.h"

namespace TextUtil {

std::string EncodeUtf8(const std::u32string& text) {
    return host::EncodeUtf8(text);
}

// Latin, Latin-1, Latin Extended-A, Greek and Cyrillic: the scripts of the app's languages.
char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x130) return U'i'; // Turkish dotted capital I
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 &&
        c != 0x17F) {
        // Capital and small letter are neighbours here, but in these two stretches the capital is
        // odd: 0x139 becomes 0x13A, while elsewhere 0x100 becomes 0x101.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // These capitals lie 80 below their small letters, so 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 && c != 0x17F) {
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    // 0x3C2 is the final sigma; subtracting 32 would give 0x3A2, which is no letter.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

std::string ToLower(const std::string& text) {
    std::u32string cps = host::DecodeUtf8(text);
    for (auto& c : cps)
        c = ToLower(c);
    return EncodeUtf8(cps);
}

std::string UpperFirstLetter(const std::string& text) {
    std::u32string cps = host::DecodeUtf8(text);
    if (cps.size() < 2) return text;
    cps[0] = ToUpper(cps[0]);
    return EncodeUtf8(cps);
}

std::size_t Length(const std::string& text) {
    return host::DecodeUtf8(text).size();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes after the inserted text, so replacing "a" with "aa" still ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace TextUtil
