#pragma once
#include <string>
#include <string_view>

// Outside text (HTTP replies, push senders, bridge data) made safe for one log line or a user
// property: control characters become blanks and the text is cut to `maxLength` bytes.
inline std::string CleanOutsideText(std::string_view text, std::size_t maxLength = 256) {
    std::string out;
    out.reserve(text.size() < maxLength ? text.size() : maxLength);
    for (char c : text) {
        if (out.size() >= maxLength) break;
        unsigned char u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? ' ' : c);
    }
    return out;
}
