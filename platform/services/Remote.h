#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Host.h"

namespace host {

struct HttpRequest {
    std::string method; // "GET" or "POST"
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpResult {
    bool ok = false; // the request completed with a 2xx status
    int status = 0;
    std::string error; // why it failed
    std::string text;  // the response body
};

// The network and the hosted app platform as the app sees them. The local form has no
// transport: requests fail unless a handler answers them (tests, or an adapter of a build
// that links one), remote values come from "remote_config.json" in the data folder, and
// push messages and native-bridge calls are injected. Every answer arrives on a later frame
// on the main loop.
class RemoteServices : public Module {
public:
    static RemoteServices& Get();
    RemoteServices();

    // --- HTTP -------------------------------------------------------------------------------
    std::function<HttpResult(const HttpRequest&)> httpHandler;
    std::vector<HttpRequest> sentRequests;
    void Send(const HttpRequest& request, std::function<void(const HttpResult&)> done);

    // --- hosted app platform ----------------------------------------------------------------
    int dependencyStatus = 0; // 0: available
    bool analyticsCollection = false;
    void CheckDependencies(std::function<void(int status)> done);

    // Remote configuration: the server's values, the last fetched set and the active set.
    std::map<std::string, std::string> serverValues;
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
    std::map<std::string, std::string> fetched_, active_;
    bool hasFetched_ = false;
    std::vector<std::function<void()>> due_;
};

} // namespace host
