/*
 * Tests the usage tracker with a recorder in place of the analytics service and a handler function
 * in place of the network. StartRequest() counts the open, sets the first properties and brings up
 * the tracker object; native calls raised by that object's name then deliver the attribution token
 * or the detailed attribution. The checks read the recorded properties and events, the requests
 * sent and whether the tracker object is still there. A restart needs a new recorder, so tests
 * that restart fetch `product` again.
 */
#include "platform/core/Host.h"
#include "platform/services/Analytics.h"
#include "platform/services/Remote.h"
#include "platform/storage/Settings.h"
#include "services/UserAnalyticsTracker.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class UserTrackerTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        product = RecordProductAnalytics();
    }
    UserAnalyticsTracker* Tracker() { return FindComponent<UserAnalyticsTracker>(); }
    // Gives the last value set under the name, or null if there is none. It points into the
    // recorder's list, so it must not be kept across a change to that list, and callers that
    // dereference it at once rely on the property being there.
    const AnalyticsValue* Property(const std::string& name) const {
        const AnalyticsValue* found = nullptr;
        for (auto& [n, v] : product->userProperties)
            if (n == name) found = &v;
        return found;
    }
    bool Sent(const std::string& name) const {
        for (auto& e : product->events)
            if (e.name == name) return true;
        return false;
    }
    RecordingProductAnalytics* product = nullptr;
};

TEST_F(UserTrackerTest, CountsTheOpenAndSetsTheStoredLanguage) {
    // As after the splash's own start: "FirstOpen" is there and the counter is 1.
    settings().SetString("FirstOpen", "12/31/2026");
    // The stored 1 becomes 2 on the next open, and because "FirstOpen" exists no first open is
    // reported.
    settings().SetInt("AppOpendCount", 1);
    settings().SetString("AppLanguage", "ger");
    UserAnalyticsTracker::StartRequest();
    EXPECT_EQ(settings().GetInt("AppOpendCount"), 2);
    EXPECT_EQ(settings().GetString("LastOpenedDate"), UserAnalyticsTracker::Today());
    EXPECT_FALSE(Sent("First Open"));
    EXPECT_EQ(ToText(*Property("language")), "ger");
    EXPECT_EQ(ToText(*Property("app_opened_count")), "2");
    EXPECT_EQ(ToText(*Property("first_app_opened")), "12/31/2026");
    Step();
    ASSERT_NE(FindObject("UserTracker"), nullptr);

    // On its own, on a fresh install, it writes the first open itself and reports it.
    Restart();
    product = RecordProductAnalytics();
    // With no "FirstOpen" and no counter left, the same call now reports a first open and counts
    // from nothing to 1.
    settings().DeleteAll();
    UserAnalyticsTracker::StartRequest();
    EXPECT_TRUE(Sent("First Open"));
    EXPECT_EQ(settings().GetInt("AppOpendCount"), 1);
    EXPECT_EQ(ToText(*Property("language")), ""); // no language stored yet
}

TEST_F(UserTrackerTest, AttributionRepliesDecideWhatBecomesAProperty) {
    struct Case {
        const char* name;
        bool hostsSet;
        // The cases fill it with the success flag, the status, the error text and the body.
        HttpResult reply;
        bool propertiesSet;
        bool keywordRequest;
        bool trackerGone;
    } cases[] = {
        {"real campaign",
         true,
         {true, 200, "", R"({"attribution":true,"orgId":1,"campaignId":42,"conversionType":"Download",
             "clickDate":"2026-12-01","adGroupId":7,"keywordId":9,"adId":3})"},
         true,
         true,
         true},
        {"test campaign",
         true,
         {true, 200, "", R"({"campaignId":1234567890,"conversionType":"x"})"},
         false,
         false,
         false},
        {"http failure", true, {false, 500, "server error", ""}, false, false, false},
        {"unreadable reply", true, {true, 200, "", "<html>busy</html>"}, false, false, false},
        {"no hosts configured", false, {true, 200, "", R"({"campaignId":42})"}, false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart, empty settings and a new recorder give each case a clean start, so the request
        // and property checks below see this case alone.
        Restart();
        settings().DeleteAll();
        product = RecordProductAnalytics();
        if (c.hostsSet) {
            settings().SetString("AttributionHost", "https://attribution.test");
            settings().SetString("SearchAdsHost", "https://searchads.test");
        }
        auto& remote = RemoteServices::Get();
        HttpResult reply = c.reply;
        // The reply is captured by value because the handler stays installed after this turn's
        // local is gone. The token's POST gets the case's reply; any other request, such as the
        // one for the keyword, gets an empty object.
        remote.httpHandler = [reply](const HttpRequest& r) {
            return r.method == "POST" ? reply : HttpResult{true, 200, "", "{}"};
        };
        UserAnalyticsTracker::StartRequest();
        Step();
        // The native bridge reaches the tracker by its object's name.
        remote.nativeCall.Raise("UserTracker", "SetAttributionToken", "secret-token");
        // Longer than the second the tracker waits after the keyword request before it goes.
        StepSeconds(1.5f);

        // No hosts means no request at all; with hosts the token is posted, and only a real
        // campaign adds the keyword request, which makes two.
        ASSERT_EQ(remote.sentRequests.size(), c.hostsSet ? (c.keywordRequest ? 2u : 1u) : 0u);
        if (c.hostsSet) {
            auto& post = remote.sentRequests[0];
            EXPECT_EQ(post.url, "https://attribution.test/api/v1/");
            EXPECT_EQ(post.body, "secret-token");
            EXPECT_EQ(post.headers.at(0),
                      (std::pair<std::string, std::string>{"Content-Type", "text/plain"}));
        }
        if (c.keywordRequest) {
            // The ids come from the reply: campaign 42, ad group 7, keyword 9.
            EXPECT_EQ(remote.sentRequests[1].url,
                      "https://searchads.test/api/v4/campaigns/42/adgroups/7/targetingkeywords/9");
        }
        EXPECT_EQ(Property("conversionType") != nullptr, c.propertiesSet);
        if (c.propertiesSet) {
            EXPECT_EQ(ToText(*Property("clickDate")), "2026-12-01");
        }
        EXPECT_EQ(FindObject("UserTracker") == nullptr, c.trackerGone);
        EXPECT_FALSE(Logged("secret-token"));
    }
}

TEST_F(UserTrackerTest, DetailedAttributionBecomesElevenPropertiesUnlessItIsTheTestData) {
    UserAnalyticsTracker::StartRequest();
    Step();
    // Drops the properties set by the start itself, so the counts below cover the attribution
    // alone.
    product->userProperties.clear();
    auto& remote = RemoteServices::Get();
    // The campaign name "CampaignName" marks test data: it is logged and sets nothing, although a
    // keyword is given too.
    remote.nativeCall.Raise("UserTracker", "SetDetailedAttribution",
                            R"({"campaign_name":"CampaignName","keyword":"cars"})");
    EXPECT_TRUE(product->userProperties.empty());
    EXPECT_TRUE(Logged("Test attribution data"));

    remote.nativeCall.Raise("Elsewhere", "SetDetailedAttribution", R"({"campaign_name":"Winter"})");
    EXPECT_TRUE(product->userProperties.empty()); // another object's call

    // The doubled backslash leaves a JSON escape in the text, which the parser turns into a line
    // break inside the keyword.
    remote.nativeCall.Raise("UserTracker", "SetDetailedAttribution",
                            "{\"campaign_name\":\"Winter\",\"keyword\":\"fire\\ntruck\",\"org_name\":3}");
    // The reply names three members, yet all eleven properties are set, in a fixed order with
    // campaign_name last.
    ASSERT_EQ(product->userProperties.size(), 11u);
    EXPECT_EQ(product->userProperties.front().first, "country_or_region");
    EXPECT_EQ(product->userProperties.back().first, "campaign_name");
    EXPECT_EQ(ToText(*Property("campaign_name")), "Winter");
    EXPECT_EQ(ToText(*Property("keyword")), "fire truck"); // no control characters pass
    EXPECT_EQ(ToText(*Property("org_name")), "");          // a member of the wrong kind stays empty

    // Not JSON at all: the members stay empty, nothing throws.
    product->userProperties.clear();
    // Called straight on the tracker, without the native bridge in between; the earlier
    // attribution calls have left the object alive.
    Tracker()->SetDetailedAttribution("not json");
    EXPECT_EQ(product->userProperties.size(), 11u);
}

} // namespace
