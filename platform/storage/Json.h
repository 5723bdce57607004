#pragma once
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace host {

using Json = nlohmann::json;

// Declares to_json/from_json for a plain record; members missing from the input keep the
// values of a default-constructed record. Use it in the record's own namespace (found by ADL).
#define HOST_JSON_RECORD(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

// Outside JSON nested deeper than this is refused before any value is built: the library's
// serializer and our walks recurse per level, so a hostile file could exhaust the stack.
inline constexpr int kMaxJsonDepth = 64;

// The text's deepest nesting of arrays and objects (brackets inside strings not counted).
int JsonDepth(std::string_view text);

namespace detail {
void ReportBadJson(std::string_view reason);
// Parses outside text with the depth limit; throws like Json::parse on anything bad.
Json ParseOutside(std::string_view text);
} // namespace detail

// Compact text. Invalid UTF-8 in strings is replaced rather than thrown on.
template <class T> std::string ToJsonText(const T& value) {
    Json j = value;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Never throws: bad text or wrong member types log a warning and answer T{}.
template <class T> T FromJsonText(std::string_view text) {
    try {
        return detail::ParseOutside(text).template get<T>();
    } catch (const std::exception& e) {
        detail::ReportBadJson(e.what());
    }
    return T{};
}

// Never throws: bad or too deeply nested text logs a warning and answers nothing.
std::optional<Json> ParseJson(std::string_view text);

} // namespace host
