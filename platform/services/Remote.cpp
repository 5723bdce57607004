#include "platform/services/Remote.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/Json.h"

namespace host {

RemoteServices& RemoteServices::Get() {
    return Host::Current().RequireModule<RemoteServices>();
}

RemoteServices::RemoteServices() {
    if (!Host::Exists()) return;
    std::ifstream in(Host::Current().dataDir() / "remote_config.json");
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto json = ParseJson(text.str());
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
