// The version comparison stands apart from the prompt so its fuzz target links it alone.
#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "shell/UpdateManager.h"

using host::Log;

// Turns "1.10.2" into {1, 10, 2}. Empty text gives an empty list rather than none, and IsNewer
// then reads it as all zeros.
std::optional<std::vector<long long>> UpdateModalVIew::ParseVersion(const std::string& text) {
    std::vector<long long> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        const char* b = text.data() + start;
        const char* e = text.data() + end;
        long long v = 0;
        // Digits only: from_chars would take a sign, and "-0" is no version part.
        if (b == e || *b < '0' || *b > '9') return std::nullopt;
        auto [p, ec] = std::from_chars(b, e, v);
        // Rejects a number too large for long long, and a part with trailing characters such as
        // "2b".
        if (ec != std::errc() || p != e) return std::nullopt;
        parts.push_back(v);
        if (end == text.size()) break;
        // After a trailing dot, start equals the text's size, so the next part is empty and the
        // whole version is refused.
        start = end + 1;
    }
    return parts;
}

bool UpdateModalVIew::IsNewer(const std::string& running, const std::string& published) {
    auto a = ParseVersion(running), b = ParseVersion(published);
    if (!a || !b) {
        Log::Error("Version check failed: " + running + " / " + published);
        return false;
    }
    // Missing parts count as 0, so "1.2" equals "1.2.0". Parts compare as numbers: "1.10" is newer
    // than "1.9".
    std::size_t n = std::max(a->size(), b->size());
    for (std::size_t i = 0; i < n; ++i) {
        long long x = i < a->size() ? (*a)[i] : 0, y = i < b->size() ? (*b)[i] : 0;
        if (x != y) return x < y;
    }
    return false;
}
