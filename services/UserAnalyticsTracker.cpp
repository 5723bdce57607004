#include "services/UserAnalyticsTracker.h"

#include <cstdio>

#include "localisation/LocalizationManager.h"
#include "platform/core/Host.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Settings.h"
#include "services/AnalyticsGameEmpty.h"

using namespace host;

std::string UserAnalyticsTracker::Today() {
    std::tm now = Time::LocalNow();
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
    return text;
}

void UserAnalyticsTracker::StartRequest() {
    SceneObject& o = SceneObject::Create(ObjectName);
    o.AddComponent<UserAnalyticsTracker>().SetUserProperty();
}

std::string UserAnalyticsTracker::LastAppOpen() {
    std::string today = Today();
    settings().SetString("LastOpenedDate", today);
    return settings().GetString("LastOpenedDate", today);
}

void UserAnalyticsTracker::SetUserProperty() {
    auto& product = Services::Get().productAnalytics();
    auto& s = settings();
    // The project key is configuration, never part of the code.
    product.Initialize(s.GetString("UserTrackerAnalyticsKey", ""));
    product.SetSessionTracking(true);
    if (!s.HasKey("FirstOpen")) {
        s.SetString("FirstOpen", Today());
        AnalyticsGameEmpty::instant().FirstOpen();
    }
    s.SetInt("AppOpendCount", s.GetInt("AppOpendCount", 0) + 1);
    std::string today = LastAppOpen();
    product.SetUserProperty("last_open_date", today);
    product.SetUserProperty("first_app_opened", s.GetString("FirstOpen", ""));
    product.SetUserProperty("language", LocalizationManager::GetLeng());
    product.SetUserProperty("app_opened_count", (long long)s.GetInt("AppOpendCount", 0));
}

void UserAnalyticsTracker::OnStart() {
    object().name = ObjectName;
    object().KeepAcrossScenes();
}
