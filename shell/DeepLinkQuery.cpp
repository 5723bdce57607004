// The query parser stands apart from the listener so its fuzz target links it alone.
#include "shell/DeepLinkUtility.h"

std::map<std::string, std::string> DeepLinkUtility::ParseQuery(const std::string& url) {
    std::map<std::string, std::string> out;
    auto q = url.find('?');
    if (q == std::string::npos) return out;
    std::string query = url.substr(q + 1);
    if (auto h = query.find('#'); h != std::string::npos) query.resize(h);
    std::size_t start = 0;
    // Equality is allowed, so "a=1&" gets one more pass with an empty part, which is skipped;
    // start then passes the end and the loop stops.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string part = query.substr(start, end - start);
        if (!part.empty()) {
            auto eq = part.find('=');
            if (eq == std::string::npos)
                out[part] = "";
            else
                out[part.substr(0, eq)] = part.substr(eq + 1);
        }
        start = end + 1;
    }
    return out;
}
