/*
 * Scans outside text for its nesting depth in one flat pass before the parser sees it, so the
 * limit costs no recursion. Refusals and parse errors both leave ParseOutside as exceptions, which
 * ParseJson turns into a logged warning and an empty answer.
 */
#include "platform/storage/Json.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace host {

void detail::ReportBadJson(std::string_view reason) {
    Log::Warning(std::string("bad JSON: ").append(reason));
}

int JsonDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Stray closers can take the count below zero; that is harmless here, since the parser
            // rejects such text afterwards. The text {"a":[1]} peaks at 2.
            --depth;
        }
    }
    return deepest;
}

Json detail::ParseOutside(std::string_view text) {
    if (JsonDepth(text) > kMaxJsonDepth)
        throw std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return Json::parse(text);
}

std::optional<Json> ParseJson(std::string_view text) {
    try {
        return detail::ParseOutside(text);
    } catch (const std::exception& e) {
        detail::ReportBadJson(e.what());
    }
    return std::nullopt;
}

} // namespace host
