// The remote configuration file: "remote_config.json" in the data folder, read at each start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Host.h"
#include "platform/services/Remote.h"

namespace fs = std::filesystem;

namespace {
fs::path Folder() {
    return fs::temp_directory_path() / ("vroom-fuzz-remote-" + std::to_string(::getpid()));
}

host::Host& TheHost() {
    static std::unique_ptr<host::Host> host = [] {
        host::HostOptions options;
        options.dataDir = Folder();
        auto h = std::make_unique<host::Host>(options);
        std::atexit([] { fs::remove_all(Folder()); });
        return h;
    }();
    return *host;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::Host& h = TheHost();
    std::ofstream(h.dataDir() / "remote_config.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // The services module as a start makes it: it reads the file in its constructor.
    host::RemoteServices remote;
    for (const auto& [key, value] : remote.serverValues)
        (void)remote.GetValue(key);
    return 0;
}
