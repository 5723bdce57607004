#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// The attribution endpoint's reply.
struct AttributionData {
    bool attribution = false;
    int orgId = 0;
    int campaignId = 0;
    std::string conversionType;
    std::string clickDate;
    int adGroupId = 0;
    int keywordId = 0;
    int adId = 0;
};

// Detailed attribution as the native bridge delivers it.
struct DetailedAttributionData {
    std::string country_or_region;
    std::string conversion_type;
    std::string adgroup_name;
    std::string org_name;
    std::string conversion_date;
    std::string keyword;
    std::string lineitem_name;
    std::string purchase_date;
    std::string keyword_matchtype;
    std::string click_date;
    std::string campaign_name;
};

// The user tracker: once per launch it counts the app open and sets the user properties; the
// platform's native bridge reaches it by name on "UserTracker" to turn ad attribution into
// user properties.
class UserAnalyticsTracker : public host::Component {
public:
    static constexpr const char* DateFromat = "MM/dd/yyyy";
    static constexpr const char* ObjectName = "UserTracker";
    static constexpr int TestCampaignId = 1234567890;

    // Creates the "UserTracker" object with a tracker and runs its property step at once.
    static void StartRequest();
    // Stores today under "LastOpenedDate" and returns it.
    std::string LastAppOpen();
    // Today as "MM/dd/yyyy", local time.
    static std::string Today();

    // Entry points of the native bridge.
    void SetAttributionToken(const std::string& token);
    void SetDetailedAttribution(const std::string& jsonData);
    DetailedAttributionData AttributionProperty(const std::string& json);

    // The attribution reply as a record; none unless it is a JSON object holding all eight
    // members, each of its kind.
    static std::optional<AttributionData> ParseAttribution(const std::string& json);

    void OnCreate() override;
    void OnStart() override;

private:
    void SetUserProperty();
    host::Routine AttributionRoutine(std::string token);
};
