/*
 * Turns relative asset paths into files under the root and hands out their text. The public
 * lookups pass the path through Refused first, because Find joins it onto the root unchecked. Load
 * then asks the cache before the disk, so a text once loaded is served from memory even if its
 * file changes later.
 */
#include "platform/storage/TextAssets.h"

#include "platform/core/Log.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace host {
namespace {

// Why a path is refused, or nullptr when it is safe to join onto the root.
const char* RefusalReason(std::string_view path) {
    if (path.empty()) return "empty";
    if (path.find('\0') != std::string_view::npos) return "NUL byte";
    if (path.find('\\') != std::string_view::npos) return "backslash";
    if (path.front() == '/' || fs::path(path).has_root_path()) return "absolute";
    // Compared by whole component: "a..b" passes, while "a/../b" is refused although it would stay
    // under the root.
    for (const auto& part : fs::path(path))
        if (part == "..") return "'..' component";
    return nullptr;
}

// Log lines must stay printable even for hostile input.
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

bool IsFile(const fs::path& p) {
    // The error_code overload makes a failed check count as "no file" instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

TextAssets::TextAssets(fs::path root) : root_(std::move(root)) {}

bool TextAssets::Refused(std::string_view path) const {
    const char* reason = RefusalReason(path);
    if (reason) Log::Warning(std::string("asset path refused (") + reason + "): " + Printable(path));
    return reason != nullptr;
}

fs::path TextAssets::Find(std::string_view path) const {
    fs::path exact = root_ / fs::path(path);
    if (IsFile(exact)) return exact;
    fs::path withTxt = exact;
    // Appended, not substituted: "a.b" is tried as "a.b.txt".
    withTxt += ".txt";
    if (IsFile(withTxt)) return withTxt;
    return {};
}

std::optional<std::string> TextAssets::Load(std::string_view path) const {
    if (Refused(path)) return std::nullopt;
    const std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const fs::path file = Find(path);
    if (file.empty()) {
        Log::Warning("asset not found: " + key);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it loads as an empty string.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Log::Error("asset unreadable: " + key + " (" + file.string() + ")");
        return std::nullopt;
    }
    // Only successes are cached, so a missing asset is looked for again on the next call. The key
    // is the path as asked: "names" and "names.txt" take separate entries.
    return cache_.emplace(key, std::move(text).str()).first->second;
}

fs::path TextAssets::Resolve(std::string_view path, std::initializer_list<const char*> extensions) const {
    if (Refused(path)) return {};
    fs::path exact = root_ / fs::path(path);
    if (IsFile(exact)) return exact;
    // Tried in the caller's order, each appended as given, so an extension must bring its own dot.
    for (const char* ext : extensions) {
        fs::path withExt = exact;
        withExt += ext;
        if (IsFile(withExt)) return withExt;
    }
    return {};
}

bool TextAssets::Exists(std::string_view path) const {
    if (Refused(path)) return false;
    return cache_.contains(std::string(path)) || !Find(path).empty();
}

} // namespace host
