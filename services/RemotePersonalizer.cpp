#include "services/RemotePersonalizer.h"

#include <cstdio>
#include <memory>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Remote.h"
#include "platform/storage/Settings.h"
#include "services/SafeText.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct RemotePersonalizerState {
    host::Ref<RemotePersonalizer> instance;
    bool isRemoteLoaded = false;
};
} // namespace

host::Ref<RemotePersonalizer>& RemotePersonalizer::instance() {
    return host::Host::Current().State<RemotePersonalizerState>().instance;
}
bool& RemotePersonalizer::isRemoteLoaded() {
    return host::Host::Current().State<RemotePersonalizerState>().isRemoteLoaded;
}
namespace {
// Lives as long as the host: a new run starts clean.
struct ABTestInitalizerState {
    int userType_ = 0;
};
} // namespace

int& ABTestInitalizer::userType_() {
    return host::Host::Current().State<ABTestInitalizerState>().userType_;
}
namespace {
// Lives as long as the host: a new run starts clean.
struct UIDebugLoggerState {
    host::Ref<UIDebugLogger> instance_;
};
} // namespace

host::Ref<UIDebugLogger>& UIDebugLogger::instance_() {
    return host::Host::Current().State<UIDebugLoggerState>().instance_;
}

namespace {
constexpr const char* kLastRemoteFetch = "LastRemoteFetch";
constexpr const char* kAppVersion = "App_version";
constexpr float kCacheExpiryHours = 24;

// Dotted numbers of a sane length, or nothing.
bool IsVersionText(const std::string& v) {
    if (v.size() > 64) return false;
    for (char c : v)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
    return true;
}
} // namespace

std::string RemotePersonalizer::lastRemoteFetch() const {
    return settings().GetString(kLastRemoteFetch, "");
}
void RemotePersonalizer::SetLastRemoteFetch(const std::string& value) {
    settings().SetString(kLastRemoteFetch, value);
}

std::string RemotePersonalizer::FetchTimeText(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%02d,%02d,%02d", t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday,
                  t.tm_mon + 1, t.tm_year % 100);
    return text;
}

void RemotePersonalizer::OnCreate() {
    remoteConfig_ = &RemoteServices::Get();
    if (instance() && instance().get() != this) {
        Destroy(object());
        return;
    }
    instance() = *this;
    object().KeepAcrossScenes();
    InitAppPlatform([] {});
    LoadRemote();
}

void RemotePersonalizer::OnStart() {
    if (instance().get() != this) return;
    auto& remote = RemoteServices::Get();
    Ref<RemotePersonalizer> self(*this);
    remote.tokenReceived.Add(*this, [self](const std::string& sender, const std::string& t) {
        if (auto* s = self.get()) s->OnTokenReceived(sender, t);
    });
    remote.messageReceived.Add(*this, [self](const std::string& sender, const std::string& m) {
        if (auto* s = self.get()) s->OnMessageReceived(sender, m);
    });
}

void RemotePersonalizer::InitAppPlatform(std::function<void()> OnDone) {
    RemoteServices::Get().CheckDependencies([](int status) {
        if (status == 0) {
            RemoteServices::Get().analyticsCollection = true;
            Services::Get().platformAnalytics().SetCollectionEnabled(true);
        } else {
            Log::Error("Could not resolve all app platform dependencies: " + std::to_string(status));
        }
    });
    Animation::AnimationController().WaitFor(*this, std::move(OnDone), 0.1f);
}

void RemotePersonalizer::LoadRemote() {
    StartRoutine(LoadRemoteRoutine());
}

Routine RemotePersonalizer::LoadRemoteRoutine() {
    Log::Info("Loading...");
    auto& remote = *remoteConfig_;
    // Each step waits for the platform's answer; a failed step ends the load for this run.
    auto step = std::make_shared<int>(0); // 0 waiting, 1 ok, -1 failed
    auto answer = [step](bool ok) { *step = ok ? 1 : -1; };

    remote.Activate(answer);
    while (*step == 0)
        co_await NextFrame{};
    if (*step < 0) {
        Log::Error("Remote configuration: activation failed");
        co_return;
    }
    *step = 0;
    remote.Fetch(kCacheExpiryHours, answer);
    while (*step == 0)
        co_await NextFrame{};
    if (*step < 0) {
        Log::Error("Remote configuration: fetch failed");
        co_return;
    }
    // The values just fetched become the active ones, so "App_version" follows the newest
    // published version instead of an earlier launch's (or none on a fresh install).
    *step = 0;
    remote.Activate(answer);
    while (*step == 0)
        co_await NextFrame{};
    if (*step < 0) {
        Log::Error("Remote configuration: activation failed");
        co_return;
    }
    SetLastRemoteFetch(FetchTimeText(Time::LocalNow()));
    isRemoteLoaded() = true;
    std::string version = remote.GetValue("app_version");
    if (!IsVersionText(version)) {
        // Outside text: it never replaces a known version, and the log shows none of it.
        Log::Warning("Remote configuration: app_version is not a version; ignored");
        version.clear();
    }
    auto& s = settings();
    if (!s.HasKey(kAppVersion) || !version.empty()) s.SetString(kAppVersion, version);
}

void RemotePersonalizer::OnTokenReceived(const std::string&, const std::string& t) {
    token = t;
    Log::Info("Received Registration Token: ");
}

void RemotePersonalizer::OnMessageReceived(const std::string&, const std::string& messageSender) {
    Log::Info("Received a new message from: " + CleanOutsideText(messageSender));
}

UIDebugLogger& UIDebugLogger::instant() {
    if (auto* l = instance_().get()) return *l;
    auto& l = SceneObject::Create("Analytics").AddComponent<UIDebugLogger>();
    instance_() = l;
    return l;
}
