#pragma once
#include <filesystem>
#include <initializer_list>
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
    // The file <root>/<path> or <root>/<path><ext> for the first extension that exists; empty
    // (and a log line) when refused. Binary assets (pictures) are found this way.
    std::filesystem::path Resolve(std::string_view path, std::initializer_list<const char*> extensions) const;

    const std::filesystem::path& Root() const { return root_; }

private:
    bool Refused(std::string_view path) const;               // logs the reason
    std::filesystem::path Find(std::string_view path) const; // empty when missing

    std::filesystem::path root_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

} // namespace host
