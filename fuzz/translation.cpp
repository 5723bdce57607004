// The translation table: "Lang/<code>", a comma-separated list of English text and translation.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "localisation/LocalizationLoader.h"
#include "platform/core/Host.h"

namespace fs = std::filesystem;

namespace {
fs::path Folder() {
    return fs::temp_directory_path() / ("vroom-fuzz-translation-" + std::to_string(::getpid()));
}

host::Host& TheHost() {
    static std::unique_ptr<host::Host> host = [] {
        host::HostOptions options;
        options.dataDir = Folder();
        auto h = std::make_unique<host::Host>(options);
        // A language other than English, so look-ups go through the table.
        h->settings().SetString("AppLanguage", "rus");
        std::atexit([] { fs::remove_all(Folder()); });
        return h;
    }();
    return *host;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TheHost();
    const std::string table(reinterpret_cast<const char*>(data), size);
    LocalizationLoader::values().clear();
    LocalizationLoader::ParseTable(table);
    // Look up the table's own cells as the texts would.
    std::string text;
    std::size_t start = 0;
    for (int i = 0; i < 64 && start <= table.size(); ++i) {
        std::size_t comma = table.find(',', start);
        LocalizationLoader::GetAmp(
            table.substr(start, comma == std::string::npos ? std::string::npos : comma - start), text);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return 0;
}
