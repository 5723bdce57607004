#include "platform/storage/Settings.h"

#include "platform/core/Log.h"
#include "platform/storage/Json.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace host {
namespace {

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

// Only ints and texts are stored; anything else means the file was not written by us.
bool IsStorableInt(const nlohmann::json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return v.is_number_unsigned() && v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
}

// A text that is wholly an int ("47"), as a hand-edited file holds one.
std::optional<int> WholeInt(const std::string& text) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return n;
}

// Keys come from the file: keep what lands in the log short.
std::string Quoted(const std::string& key) {
    return "\"" + (key.size() > 64 ? key.substr(0, 64) + "..." : key) + "\"";
}

// Earlier copies hold what the player had before; they are never overwritten.
constexpr int kMaxBadCopies = 10;

} // namespace

Settings::Settings(fs::path file) : file_(std::move(file)) {
    TakeLock();
    Load();
}

Settings::~Settings() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

void Settings::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        if (ec) SetAside("cannot check file: " + ec.message());
        return;
    }
    auto text = fs::is_regular_file(file_, ec) ? ReadFile(file_) : std::nullopt;
    if (!text) {
        SetAside("unreadable");
        return;
    }
    nlohmann::json json;
    try {
        json = detail::ParseOutside(*text);
    } catch (const std::exception& e) {
        SetAside(std::string("not JSON: ") + e.what());
        return;
    }
    if (!json.is_object()) {
        SetAside("not a JSON object");
        return;
    }
    std::map<std::string, Value> loaded;
    std::vector<std::string> wrong;
    bool converted = false;
    for (auto& [key, v] : json.items()) {
        if (IsStorableInt(v)) {
            loaded.emplace(key, v.get<int>());
        } else if (!v.is_string()) {
            wrong.push_back(key);
        } else if (auto n = WholeInt(v.get_ref<const std::string&>())) {
            // Read as the number it says, and written back as one.
            loaded.emplace(key, *n);
            converted = true;
            Log::Warning("settings: " + Quoted(key) + " held the number " + std::to_string(*n) +
                         " as a text; read as the number");
        } else {
            loaded.emplace(key, v.get<std::string>());
        }
    }
    values_ = std::move(loaded);
    if (wrong.empty()) {
        if (converted) Save();
        return;
    }
    std::string names;
    for (std::size_t i = 0; i < wrong.size() && i < 10; ++i)
        names += (i ? ", " : "") + Quoted(wrong[i]);
    if (wrong.size() > 10) names += " and " + std::to_string(wrong.size() - 10) + " more";
    SetAside((wrong.size() == 1 ? "member " : "members ") + names + " neither an int nor a text, dropped",
             true);
    Save(); // the file holds what the store holds, so the next start copies nothing again
}

void Settings::SetAside(const std::string& reason, bool keptTheRest) const {
    if (inUseElsewhere_) {
        Log::Warning("settings: damaged file " + file_.string() + " (" + reason +
                     "); left to the run that owns it");
        return;
    }
    std::string copy;
    std::error_code ec;
    for (int i = 0; i < kMaxBadCopies && copy.empty(); ++i) {
        fs::path bad = WithSuffix(file_, ".bad");
        if (i > 0) bad += "." + std::to_string(i);
        // Never over an earlier copy: a free name or the next one.
        if (fs::copy_file(file_, bad, fs::copy_options::none, ec))
            copy = ", copy kept at " + bad.string();
        else if (ec != std::errc::file_exists)
            copy = ", copy to " + bad.string() + " failed: " + ec.message();
    }
    if (copy.empty())
        copy = ", not copied: " + std::to_string(kMaxBadCopies) + " earlier copies are kept already";
    Log::Warning("settings: damaged file " + file_.string() + " (" + reason + "); " +
                 (keptTheRest ? "the other keys are kept" : "starting empty") + copy);
}

void Settings::TakeLock() {
    const fs::path dir = file_.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    const fs::path lock = WithSuffix(file_, ".lock");
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) return; // an unwritable folder: each save fails and says so
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
        RemoveStaleTemps();
        return;
    }
    if (errno == EWOULDBLOCK) {
        inUseElsewhere_ = true;
        Log::Warning("settings: " + (dir.empty() ? fs::path(".") : dir).string() +
                     " is in use by another vroom; this run's progress will not be saved");
    }
    ::close(lockFd_);
    lockFd_ = -1;
}

// Temp files of a run that was killed mid-save; only the folder's owner may touch them.
void Settings::RemoveStaleTemps() const {
    const std::string prefix = file_.filename().string() + ".tmp";
    std::error_code ec;
    const fs::path dir = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().starts_with(prefix)) fs::remove(it->path(), ec);
}

bool Settings::Save() const {
    if (inUseElsewhere_) return false;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, v] : values_)
        std::visit([&](const auto& x) { json[key] = x; }, v);
    // Replace bad UTF-8 rather than throw: a setting must never take the game down.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    const fs::path dir = file_.parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("settings: cannot create folder " + dir.string() + ": " + ec.message());
        return false;
    }
    // Write a temp file of our own beside the target, sync it, then rename over the target:
    // readers see the old or the new file, never half, also after a power cut.
    std::string tmp = WithSuffix(file_, ".tmp.XXXXXX").string();
    const int fd = ::mkstemp(tmp.data());
    bool written = fd >= 0;
    int error = written ? 0 : errno;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written)
            done += std::size_t(n);
        else
            error = errno;
    }
    if (written && ::fsync(fd) != 0) {
        written = false;
        error = errno;
    }
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) fs::rename(tmp, file_, ec);
    if (!written || ec) {
        Log::Error("settings: cannot write " + file_.string() + ": " +
                   (ec ? ec.message() : std::generic_category().message(error)));
        if (fd >= 0) ::unlink(tmp.c_str());
        return false;
    }
    // The rename lasts only once the folder itself is synced.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

bool Settings::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void Settings::DeleteKey(const std::string& key) {
    values_.erase(key);
    Save();
}

void Settings::DeleteAll() {
    values_.clear();
    Save();
}

fs::path Settings::DefaultDataDir() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    // Relative XDG paths are to be ignored by convention.
    if (fs::path xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "vroom";
    if (fs::path home = env("HOME"); !home.empty()) return home / ".local" / "share" / "vroom";
    return fs::path(".") / "vroom-data";
}

} // namespace host
