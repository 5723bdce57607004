#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Host.h"
#include "platform/services/Http.h"

namespace host {

// The network and the hosted app platform as the app sees them. Requests go to a local handler
// when one is set (tests), else over HTTP, polled once a frame. Remote values come from the
// URL in the setting "RemoteConfigUrl" (at most once per cache expiry, the last reply kept in
// the data folder) or else from "remote_config.json" there. Push messages and native-bridge
// calls are injected. Every answer arrives on a later frame on the main loop.
class RemoteServices : public Module {
public:
    static RemoteServices& Get();
    RemoteServices();

    // --- HTTP -------------------------------------------------------------------------------
    std::function<HttpResult(const HttpRequest&)> httpHandler;
    std::vector<HttpRequest> sentRequests;
    // Over HTTP, a request without a time-out of its own gets "HttpTimeoutSeconds" (10 when
    // unset) and a reply over "HttpMaxReplyBytes" (1 MiB when unset) fails.
    void Send(const HttpRequest& request, std::function<void(const HttpResult&)> done);
    HttpClient& http() { return http_; }

    // The network's settings ("AttributionHost", "RemoteConfigUrl", ...): this run's value
    // when given (the command line), else the settings store's; empty when neither has one.
    std::map<std::string, std::string> settingsForThisRun;
    std::string Setting(const std::string& key) const;
    int SettingInt(const std::string& key) const; // 0 when unset or not a number

    // --- hosted app platform ----------------------------------------------------------------
    int dependencyStatus = 0; // 0: available
    bool analyticsCollection = false;
    void CheckDependencies(std::function<void(int status)> done);

    // Remote configuration: the server's values, the last fetched set and the active set.
    std::map<std::string, std::string> serverValues; // the local file's, used without "RemoteConfigUrl"
    bool sourceAvailable = false; // a configuration source exists; without one a fetch fails
    bool fetchFails = false;
    bool activateFails = false;
    int fetchCount = 0;
    void Activate(std::function<void(bool ok)> done);
    void Fetch(float cacheExpiryHours, std::function<void(bool ok)> done);
    std::string GetValue(const std::string& key) const; // active value as text, empty when none

    // Push messages: (sender, token) and (sender, message's sender).
    Event<const std::string&, const std::string&> tokenReceived;
    Event<const std::string&, const std::string&> messageReceived;

    // Calls of the platform's native bridge: (object name, operation, text argument).
    Event<const std::string&, const std::string&, const std::string&> nativeCall;

    void BeginFrame() override;

private:
    void FetchUrl(const std::string& url, float cacheExpiryHours, std::function<void(bool)> done);

    HttpClient http_;
    std::map<std::string, std::string> fetched_, active_;
    bool hasFetched_ = false;
    std::vector<std::function<void()>> due_;
};

} // namespace host
