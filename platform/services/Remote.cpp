#include "platform/services/Remote.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/storage/Json.h"

namespace host {

RemoteServices& RemoteServices::Get() {
    return Host::Current().RequireModule<RemoteServices>();
}

namespace {
// A configuration is a few values; anything much bigger is not one.
constexpr std::uintmax_t kMaxRemoteConfigBytes = 1 << 20;

// The file's text, or nothing (logged) unless it is a regular file of a sane size: a FIFO
// would block the start and a link to a device would read without end.
std::optional<std::string> ReadRemoteConfig(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        Log::Warning(file.filename().string() + " is not a regular file; ignored");
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxRemoteConfigBytes) {
        Log::Warning(file.filename().string() + " is larger than " + std::to_string(kMaxRemoteConfigBytes) +
                     " bytes; ignored");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(std::size_t(size) + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > size) {
        Log::Warning(file.filename().string() + " changed while read; ignored");
        return std::nullopt;
    }
    return text;
}
} // namespace

RemoteServices::RemoteServices() {
    if (!Host::Exists()) return;
    auto text = ReadRemoteConfig(Host::Current().dataDir() / "remote_config.json");
    if (!text) return;
    auto json = ParseJson(*text);
    if (!json || !json->is_object()) {
        Log::Warning("remote_config.json is not a JSON object; ignored");
        return;
    }
    for (auto& [key, value] : json->items())
        serverValues[key] = value.is_string() ? value.get<std::string>() : value.dump();
    sourceAvailable = true;
}

void RemoteServices::Send(const HttpRequest& request, std::function<void(const HttpResult&)> done) {
    sentRequests.push_back(request);
    HttpResult result;
    if (httpHandler)
        result = httpHandler(request);
    else
        result.error = "no network transport";
    due_.push_back([done, result] {
        if (done) done(result);
    });
}

void RemoteServices::CheckDependencies(std::function<void(int)> done) {
    int status = dependencyStatus;
    due_.push_back([done, status] {
        if (done) done(status);
    });
}

void RemoteServices::Activate(std::function<void(bool)> done) {
    bool ok = !activateFails;
    due_.push_back([this, done, ok] {
        if (ok && hasFetched_) active_ = fetched_;
        if (done) done(ok);
    });
}

void RemoteServices::Fetch(float, std::function<void(bool)> done) {
    bool ok = !fetchFails && sourceAvailable;
    due_.push_back([this, done, ok] {
        if (ok) {
            ++fetchCount;
            fetched_ = serverValues;
            hasFetched_ = true;
        }
        if (done) done(ok);
    });
}

std::string RemoteServices::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

void RemoteServices::BeginFrame() {
    auto due = std::move(due_);
    due_.clear();
    for (auto& f : due)
        f();
}

} // namespace host
