// The settings file, as the player's data folder holds it (maybe edited by hand).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/Settings.h"

namespace fs = std::filesystem;

namespace {
// A folder of our own, in memory where the machine has one: every set writes and syncs.
const fs::path& Folder() {
    // Never destroyed: the clean-up at exit still needs it.
    static const fs::path* folder = [] {
        std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string name = base + "/vroom-fuzz-settings-XXXXXX";
        if (!::mkdtemp(name.data())) std::abort();
        std::atexit([] { fs::remove_all(Folder()); });
        return new fs::path(name);
    }();
    return *folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Folder();
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    const fs::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    std::string key = "Key";
    {
        host::Settings settings(file);
        // A set after any load leaves a file the next start reads whole.
        settings.SetString("FuzzText",
                           std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
        settings.SetInt("FuzzInt", int(size));
    }
    host::Settings again(file);
    if (again.GetInt("FuzzInt", -1) != int(size)) std::abort();
    if (!again.HasKey("FuzzText")) std::abort();
    return 0;
}
