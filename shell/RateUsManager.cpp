/*
 * Keeps one stored number of app runs and asks for a store review once it passes a threshold.
 * SessionCountring raises the number at most once per run and WillShow compares it. Rate,
 * RateUsPopupClosed and DontAskagane overwrite it, which ends the counting or starts it again.
 */
#include "shell/RateUsManager.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct RateUsManagerState {
    bool sessionIsCounted = false;
    int remoteSessionsCount = 3;
    bool reviewClient = false;
};
} // namespace

bool& RateUsManager::sessionIsCounted() {
    return host::Host::Current().State<RateUsManagerState>().sessionIsCounted;
}
int& RateUsManager::remoteSessionsCount() {
    return host::Host::Current().State<RateUsManagerState>().remoteSessionsCount;
}
bool& RateUsManager::reviewClient() {
    return host::Host::Current().State<RateUsManagerState>().reviewClient;
}

namespace {
constexpr const char* kSessions = "AppSessionCount";
}

RateUsManager::RateUsManager() {
    remoteSessionsCount() = 3;
    reviewClient() = true;
}

// A negative count returns before the increment, so a stored -1 or -2 is not counted back up
// towards the threshold.
void RateUsManager::SessionCountring() {
    auto& s = settings();
    int count = s.GetInt(kSessions, 0);
    if (sessionIsCounted() || count < 0) return;
    s.SetInt(kSessions, count + 1);
    sessionIsCounted() = true;
}

// The comparison is strict: with the threshold at 3, a stored 3 gives false and 4 is the first
// count to give true.
bool RateUsManager::WillShow() {
    return settings().GetInt(kSessions, 0) > remoteSessionsCount();
}

void RateUsManager::ShowRateUsPopup() {
    Log::Info("Show pop");
    if (WillShow()) Rate();
}

void RateUsManager::Rate() {
    ShowRateUs();
    // Written whatever came of the request, also when ShowRateUs returned at once on an iPhone.
    settings().SetInt(kSessions, -2);
}

void RateUsManager::ShowRateUs() {
    auto& system = System::Get();
    if (system.platform == Platform::IPhone) return;
    reviewClient() = true;
    system.RequestReviewFlow([](const System::ReviewInfo& info) {
        if (info.ok) System::Get().LaunchReviewFlow(info, nullptr);
    });
}

void RateUsManager::RateUsPopupClosed() {
    settings().SetInt(kSessions, 0);
}
void RateUsManager::DontAskagane() {
    settings().SetInt(kSessions, -1);
}

std::string storelinks::StorePage() {
    bool android = System::Get().platform == Platform::Android;
    return settings().GetString(android ? "StorePageAndroid" : "StorePage", "");
}
