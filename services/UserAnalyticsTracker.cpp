/*
 * Counts an app open, copies stored dates, language and the open count into product analytics, and
 * later adds ad attribution as further user properties. StartRequest creates the tracker and runs
 * SetUserProperty at once; OnCreate subscribes to native calls, which are matched by object name
 * and operation. Detailed attribution is parsed and set directly, while a token starts a routine
 * that posts it, waits frame by frame, sets two properties from the reply and then requests the
 * keyword. Settings hold what must survive between launches.
 */
#include "services/UserAnalyticsTracker.h"

#include <climits>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Remote.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"
#include "services/AnalyticsGameEmpty.h"
#include "services/SafeText.h"

using namespace host;

namespace {
// Hosts are configuration; an unset host means the request is skipped.
constexpr const char* kAttributionHostKey = "AttributionHost";
constexpr const char* kSearchAdsHostKey = "SearchAdsHost";

// The lenient counterpart of Need: a missing or mistyped member is skipped and the following ones
// are still read.
template <class T> void Take(const Json& j, const char* name, T& into) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        into = it->template get<T>();
    } catch (const std::exception&) {
        // A member of the wrong kind keeps its default.
    }
}

// A member of the attribution reply: present and of its kind, or the reply is no record.
bool Need(const Json& j, const char* name, bool& into) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_boolean()) return false;
    into = it->get<bool>();
    return true;
}
// Accepts whole numbers only and refuses what an int cannot hold instead of cutting it: 3000000000
// fits v but exceeds 2147483647, so the reply is no record.
bool Need(const Json& j, const char* name, int& into) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    // Unsigned values are compared in their own type because v may already have wrapped:
    // 18446744073709551615 becomes -1 there and would pass the range test below.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > (unsigned long long)INT_MAX) return false;
    if (v < INT_MIN || v > INT_MAX) return false;
    into = int(v);
    return true;
}
bool Need(const Json& j, const char* name, std::string& into) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return false;
    into = it->get<std::string>();
    return true;
}

// One HTTP answer awaited by a routine. Built outside the routine: the compiler mishandles
// braced temporaries inside coroutines.
struct Pending {
    bool done = false;
    HttpResult result;
};

std::shared_ptr<Pending> Request(const std::string& method, const std::string& url, const std::string& body,
                                 bool plainText) {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    if (plainText) request.headers.emplace_back("Content-Type", "text/plain");
    // Shared between the callback and the caller, so an answer that arrives after the waiting
    // routine has gone still writes to live memory.
    auto pending = std::make_shared<Pending>();
    RemoteServices::Get().Send(request, [pending](const HttpResult& r) {
        pending->result = r;
        // Set after the result, since the waiting routine reads the result as soon as it sees this
        // flag.
        pending->done = true;
    });
    return pending;
}

// The line may take 1024 bytes instead of the default 256 of CleanOutsideText; a longer record is
// cut in the log only, not in the data.
void LogAttribution(const AttributionData& d) {
    Json j;
    j["attribution"] = d.attribution;
    j["orgId"] = d.orgId;
    j["campaignId"] = d.campaignId;
    j["conversionType"] = d.conversionType;
    j["clickDate"] = d.clickDate;
    j["adGroupId"] = d.adGroupId;
    j["keywordId"] = d.keywordId;
    j["adId"] = d.adId;
    Log::Info("Attribution: " + CleanOutsideText(j.dump(), 1024));
}

// Folds a failed request and an unusable body into one empty result, each with its own log line,
// so the routine has a single check to make.
std::optional<AttributionData> ReadAttribution(const HttpResult& result) {
    if (!result.ok) {
        Log::Error("Attribution: " + CleanOutsideText(result.error));
        return std::nullopt;
    }
    auto held = UserAnalyticsTracker::ParseAttribution(result.text);
    if (held)
        LogAttribution(*held);
    else
        // An unreadable reply is no attribution, not a campaign 0.
        Log::Error("Attribution: the reply is not an attribution record");
    return held;
}

std::string KeywordPath(const AttributionData& d) {
    // Large enough for any ids: the fixed text is 47 characters and three ints take at most 11
    // each, 80 in total plus the terminator. Ids 12, 34 and 56 give
    // "/api/v4/campaigns/12/adgroups/34/targetingkeywords/56".
    char path[160];
    std::snprintf(path, sizeof path, "/api/v4/campaigns/%d/adgroups/%d/targetingkeywords/%d", d.campaignId,
                  d.adGroupId, d.keywordId);
    return path;
}
} // namespace

std::string UserAnalyticsTracker::Today() {
    // tm_mon counts from 0 and tm_year from 1900, hence the additions below: month value 2 prints
    // as 03 and year value 100 as 2000.
    std::tm now = Time::LocalNow();
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
    return text;
}

// Call it once per launch: each call makes another object and raises the open count again.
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
    // The stored key makes this a one-time branch. It is written before the event is sent, so
    // later launches skip both.
    if (!s.HasKey("FirstOpen")) {
        s.SetString("FirstOpen", Today());
        AnalyticsGameEmpty::instant().FirstOpen();
    }
    // A missing count reads as 0, so the first launch stores 1.
    const int opened = s.GetInt("AppOpendCount", 0);
    s.SetInt("AppOpendCount", opened < std::numeric_limits<int>::max() ? opened + 1 : opened); // never wraps
    std::string today = LastAppOpen();
    product.SetUserProperty("last_open_date", today);
    // Read back from settings, so later launches send the original date and not today's.
    product.SetUserProperty("first_app_opened", s.GetString("FirstOpen", ""));
    product.SetUserProperty("language", s.GetString("AppLanguage", ""));
    product.SetUserProperty("app_opened_count", (long long)s.GetInt("AppOpendCount", 0));
}

void UserAnalyticsTracker::OnCreate() {
    Ref<UserAnalyticsTracker> self(*this);
    RemoteServices::Get().nativeCall.Add(
        *this, [self](const std::string& objectName, const std::string& operation, const std::string& text) {
            auto* t = self.get();
            // The event also carries calls meant for other objects, so the name must match; the
            // null check covers a tracker that has since gone. Unknown operations fall through
            // without effect.
            if (!t || t->object().name != objectName) return;
            if (operation == "SetAttributionToken")
                t->SetAttributionToken(text);
            else if (operation == "SetDetailedAttribution")
                t->SetDetailedAttribution(text);
        });
}

void UserAnalyticsTracker::OnStart() {
    // The filter in OnCreate compares against this name, so a tracker on an object named otherwise
    // would miss the bridge's calls.
    object().name = ObjectName;
    // A request can span many frames, and with them a change of scene.
    object().KeepAcrossScenes();
}

std::optional<AttributionData> UserAnalyticsTracker::ParseAttribution(const std::string& json) {
    auto j = ParseJson(json);
    // Valid JSON of another shape, such as an array, is refused before members are looked up.
    if (!j || !j->is_object()) return std::nullopt;
    AttributionData d;
    // A reply missing a member is no attribution, not one with a campaign 0.
    if (!Need(*j, "attribution", d.attribution) || !Need(*j, "orgId", d.orgId) ||
        !Need(*j, "campaignId", d.campaignId) || !Need(*j, "conversionType", d.conversionType) ||
        !Need(*j, "clickDate", d.clickDate) || !Need(*j, "adGroupId", d.adGroupId) ||
        !Need(*j, "keywordId", d.keywordId) || !Need(*j, "adId", d.adId))
        return std::nullopt;
    // Reached only when all members were read; a partly filled record is dropped above.
    return d;
}

void UserAnalyticsTracker::SetAttributionToken(const std::string& token) {
    StartRoutine(AttributionRoutine(token));
}

// The token is taken by value because the routine goes on after SetAttributionToken returns, when
// the caller's string may be gone.
Routine UserAnalyticsTracker::AttributionRoutine(std::string token) {
    // Everything the routine keeps lives at its top level; answers are read by helpers.
    const std::string attributionHost = RemoteServices::Get().Setting(kAttributionHostKey);
    if (attributionHost.empty()) {
        Log::Warning("Attribution: no endpoint host configured; request skipped");
        co_return;
    }
    std::shared_ptr<Pending> pending = Request("POST", attributionHost + "/api/v1/", token, true);
    // Checks once a frame; the callback sets the flag for failed requests too, and ReadAttribution
    // sorts out which it was.
    while (!pending->done)
        co_await NextFrame{};
    std::optional<AttributionData> held = ReadAttribution(pending->result);
    // The test campaign leaves here, before any user property is set from it.
    if (!held || held->campaignId == TestCampaignId) co_return;

    auto& product = Services::Get().productAnalytics();
    product.SetUserProperty("conversionType", CleanOutsideText(held->conversionType));
    product.SetUserProperty("clickDate", CleanOutsideText(held->clickDate));
    const std::string searchHost = RemoteServices::Get().Setting(kSearchAdsHostKey);
    // Both properties are already set, so a missing host costs only the keyword request.
    if (searchHost.empty()) {
        Log::Warning("Attribution: no search-ads host configured; request skipped");
    } else {
        pending = Request("GET", searchHost + KeywordPath(*held), "", false);
        while (!pending->done)
            co_await NextFrame{};
        // Only failure matters here; the reply's text sets no property.
        if (!pending->result.ok)
            Log::Error("Attribution keywords: " + CleanOutsideText(pending->result.error));
    }
    co_await WaitSeconds(1);
    // Reached only after a usable, non-test record. The earlier returns leave the object alive,
    // able to take another token.
    Destroy(object());
}

// Has no failure result: text that is not a JSON object gives a record with its fields at their
// defaults.
DetailedAttributionData UserAnalyticsTracker::AttributionProperty(const std::string& json) {
    DetailedAttributionData d;
    auto j = ParseJson(json);
    if (!j || !j->is_object()) return d;
    Take(*j, "country_or_region", d.country_or_region);
    Take(*j, "conversion_type", d.conversion_type);
    Take(*j, "adgroup_name", d.adgroup_name);
    Take(*j, "org_name", d.org_name);
    Take(*j, "conversion_date", d.conversion_date);
    Take(*j, "keyword", d.keyword);
    Take(*j, "lineitem_name", d.lineitem_name);
    Take(*j, "purchase_date", d.purchase_date);
    Take(*j, "keyword_matchtype", d.keyword_matchtype);
    Take(*j, "click_date", d.click_date);
    Take(*j, "campaign_name", d.campaign_name);
    return d;
}

void UserAnalyticsTracker::SetDetailedAttribution(const std::string& jsonData) {
    DetailedAttributionData d = AttributionProperty(jsonData);
    // Sample data is recognised by this literal campaign name and stops before any property is
    // set.
    if (d.campaign_name == "CampaignName") {
        Log::Info("Test attribution data");
        return;
    }
    auto& product = Services::Get().productAnalytics();
    // Pairs each property name with a pointer into the local record, valid because the loop
    // finishes before d goes away. A new member needs an entry here as well as a Take in
    // AttributionProperty.
    const std::pair<const char*, const std::string*> members[] = {
        {"country_or_region", &d.country_or_region}, {"conversion_type", &d.conversion_type},
        {"adgroup_name", &d.adgroup_name},           {"org_name", &d.org_name},
        {"conversion_date", &d.conversion_date},     {"keyword", &d.keyword},
        {"lineitem_name", &d.lineitem_name},         {"purchase_date", &d.purchase_date},
        {"keyword_matchtype", &d.keyword_matchtype}, {"click_date", &d.click_date},
        {"campaign_name", &d.campaign_name}};
    for (auto& [name, value] : members)
        product.SetUserProperty(name, CleanOutsideText(*value));
}
