// The deep-link query: a launch URL as the OS hands it over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/DeepLinkUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const auto parameters = DeepLinkUtility::ParseQuery(url);
    const auto q = url.find('?');
    if (q == std::string::npos && !parameters.empty()) std::abort();
    // Keys never hold the separators, and nothing after the fragment mark is read.
    for (const auto& [key, value] : parameters) {
        if (key.find_first_of("&#=") != std::string::npos) std::abort();
        if (value.find_first_of("&#") != std::string::npos) std::abort();
    }
    return 0;
}
