#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace host {
class RemoteServices;
}

// The one remote-services component: starts the hosted app platform, loads the remote
// configuration and keeps the newest "app_version" under "App_version", and logs push
// messages. One per run, kept across scenes.
class RemotePersonalizer : public host::Component {
public:
    static host::Ref<RemotePersonalizer>& instance();
    static bool& isRemoteLoaded(); // a remote fetch has completed in this run
    std::string token;             // the last push registration token; memory only

    // Local time of the last completed fetch, "s,m,H,dd,MM,yy", kept in "LastRemoteFetch".
    std::string lastRemoteFetch() const;
    void SetLastRemoteFetch(const std::string& value);

    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const std::string& messageSender);

    void OnCreate() override;
    void OnStart() override;
    void OnGui() override {}

    // The fetch time text for a local time.
    static std::string FetchTimeText(const std::tm& t);

private:
    void InitAppPlatform(std::function<void()> OnDone);
    void LoadRemote();
    host::Routine LoadRemoteRoutine();

    host::RemoteServices* remoteConfig_ = nullptr;
};

// Keeps the A/B test user type, always 0.
class ABTestInitalizer : public host::Component {
public:
    static int userType() { return userType_(); }
    void OnCreate() override { userType_() = 0; }

private:
    static int& userType_();
};

// An on-screen log that logs and draws nothing.
class UIDebugLogger : public host::Component {
public:
    static UIDebugLogger& instant();
    void EventLog(const std::string& eventName, const std::string& data) {
        (void)eventName;
        (void)data;
    }

private:
    static host::Ref<UIDebugLogger>& instance_();
};
