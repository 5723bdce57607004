#include "platform/storage/Json.h"

#include "platform/core/Log.h"

namespace host {

void detail::ReportBadJson(std::string_view reason) {
    Log::Warning(std::string("bad JSON: ").append(reason));
}

std::optional<Json> ParseJson(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        detail::ReportBadJson(e.what());
    }
    return std::nullopt;
}

} // namespace host
