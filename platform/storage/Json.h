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

namespace detail {
void ReportBadJson(std::string_view reason);
}

// Compact text. Invalid UTF-8 in strings is replaced rather than thrown on.
template <class T> std::string ToJsonText(const T& value) {
    Json j = value;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Never throws: bad text or wrong member types log a warning and answer T{}.
template <class T> T FromJsonText(std::string_view text) {
    try {
        return Json::parse(text).template get<T>();
    } catch (const std::exception& e) {
        detail::ReportBadJson(e.what());
    }
    return T{};
}

std::optional<Json> ParseJson(std::string_view text);

} // namespace host
