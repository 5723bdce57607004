// Version strings: the running version and the published "App_version", one per line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/UpdateManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto cut = text.find('\n');
    const std::string running = text.substr(0, cut);
    const std::string published = cut == std::string::npos ? std::string() : text.substr(cut + 1);

    // A version is dotted numbers and nothing else.
    if (UpdateModalVIew::ParseVersion(published))
        for (char c : published)
            if (c != '.' && (c < '0' || c > '9')) std::abort();
    // Newer is a strict order: never both ways, never against itself.
    if (UpdateModalVIew::IsNewer(running, published) && UpdateModalVIew::IsNewer(published, running))
        std::abort();
    if (UpdateModalVIew::IsNewer(published, published)) std::abort();
    return 0;
}
