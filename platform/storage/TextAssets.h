#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {

// Text files under one asset folder, addressed by relative paths like "Lang/rus" or "names".
// A path names <root>/<path> when that exact file exists, else <root>/<path>.txt.
// Paths that could reach outside the folder are refused.
class TextAssets {
public:
    explicit TextAssets(std::filesystem::path root);

    // nullopt (and a log line) when missing, unreadable or refused. Loaded texts are cached.
    std::optional<std::string> Load(std::string_view path) const;
    bool Exists(std::string_view path) const;

    const std::filesystem::path& Root() const { return root_; }

private:
    bool Refused(std::string_view path) const;               // logs the reason
    std::filesystem::path Find(std::string_view path) const; // empty when missing

    std::filesystem::path root_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

} // namespace host
