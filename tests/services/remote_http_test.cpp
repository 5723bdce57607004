/*
 * Drives attribution and remote configuration through real HTTP requests to a server in the test
 * process, including slow, broken, oversized and missing replies. A test stores the hosts as
 * settings, launches, raises the native call or adds the component, and then serves until a log
 * line or flag shows the outcome. The checks compare requests received, settings, analytics
 * properties and log lines. Settings and the server outlive a launch, while the recorder of
 * properties is replaced by each one.
 */
#include <regex>
#include <string>

#include "platform/core/Host.h"
#include "platform/services/Analytics.h"
#include "platform/services/Remote.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "services/RemotePersonalizer.h"
#include "services/UserAnalyticsTracker.h"
#include "shell/UpdateManager.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/LocalHttpServer.h"

using namespace host;
using vroomtest::LocalHttpServer;
using Route = LocalHttpServer::Route;

namespace {

// The digits 42 occur once in this text, as the campaign id, so the cases below can swap that id
// with a plain text replacement.
constexpr const char* kRecord = R"({"attribution":true,"orgId":1,"campaignId":42,"conversionType":"Download",
    "clickDate":"2026-12-01","adGroupId":7,"keywordId":9,"adId":3})";
// Built from the record's own ids: campaign 42, ad group 7, keyword 9.
constexpr const char* kKeywordPath = "/api/v4/campaigns/42/adgroups/7/targetingkeywords/9";

// Attribution and remote configuration against a real server on 127.0.0.1; the client is
// polled by the host's frames and the server between them.
class RemoteHttpTest : public shelltest::ShellTest {
protected:
    // Moves the calendar by whole hours, 3600 seconds each, so a later launch can find the kept
    // reply expired without waiting.
    HostOptions Options() override {
        auto o = ShellTest::Options();
        o.calendarStart += hoursLater * 3600;
        return o;
    }
    void Launch() {
        Restart();
        // The raw pointer is taken before the move, because Services owns the recorder afterwards.
        // Each launch replaces it, so a pointer from an earlier launch must not be used.
        auto p = std::make_unique<RecordingProductAnalytics>();
        product = p.get();
        Services::Get().SetProductAnalytics(std::move(p));
        content::Install(host());
    }
    // Frames, with the server served between them, until `done` (false after 5 s of wall time).
    bool Serve(const std::function<bool()>& done) {
        return server.RunUntil([&] { Step(); }, done);
    }
    bool HasProperty(const std::string& name) const {
        for (auto& [n, v] : product->userProperties)
            if (n == name) return true;
        return false;
    }
    // Looks only at lines from index `mark` on, so that an earlier case's message cannot satisfy a
    // later wait.
    bool LoggedSince(std::size_t mark, const std::string& part) const {
        for (std::size_t i = mark; i < logs().size(); ++i)
            if (logs()[i].find(part) != std::string::npos) return true;
        return false;
    }
    std::size_t Requests(const std::string& path) const {
        std::size_t n = 0;
        for (auto& r : server.received)
            n += r.path == path;
        return n;
    }

    LocalHttpServer server;
    RecordingProductAnalytics* product = nullptr;
    // Read when the host's options are built, so it must be set before Launch().
    long long hoursLater = 0;
};

TEST_F(RemoteHttpTest, AttributionResolvesOnlyFromAWholeRecord) {
    struct Case {
        const char* name;
        Route reply;
        bool refused; // the attribution host is a closed port
        bool resolved;
    } cases[] = {
        {"a record", Route::Reply(200, kRecord), false, true},
        {"a slow record", Route::Slow(kRecord, 0.3), false, true},
        {"the test campaign", Route::Reply(200, std::regex_replace(kRecord, std::regex("42"), "1234567890")),
         false, false},
        {"server error", Route::Reply(500, kRecord), false, false},
        {"no answer in time", Route::Silent(), false, false},
        {"garbage", Route::Reply(200, "<html>busy</html>"), false, false},
        {"members missing", Route::Reply(200, R"({"campaignId":42,"adGroupId":7,"keywordId":9})"), false,
         false},
        {"a member of the wrong kind",
         Route::Reply(200, std::regex_replace(kRecord, std::regex("42"), "\"42\"")), false, false},
        {"cut off midway", Route::CutOff(kRecord), false, false},
        {"over the cap", Route::Stream(std::size_t(3) << 20, false), false, false},
        {"refused", Route::Reply(200, kRecord), true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored; the hosts and the one-second timeout are then
        // written before the launch, so they are in place when the tracker starts.
        settings().DeleteAll();
        // Only the attribution host moves to the closed port. The search host still points at the
        // server, so a keyword request sent by mistake would be seen and counted.
        const std::string attributionHost =
            c.refused ? "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) : server.Url();
        settings().SetString("AttributionHost", attributionHost);
        settings().SetString("SearchAdsHost", server.Url());
        settings().SetInt("HttpTimeoutSeconds", 1);
        Launch();
        // Makes received[0] this case's POST and keeps earlier keyword requests out of the count.
        server.received.clear();
        server.Serve("/api/v1/", c.reply);
        server.Serve(kKeywordPath, Route::Reply(200, "{}"));
        UserAnalyticsTracker::StartRequest();
        // The native call finds the tracker by its object's name, so the object gets a frame to
        // come up first.
        Step();
        // Starting the tracker sets properties of its own; what is left after this comes from the
        // attribution reply.
        product->userProperties.clear();
        const std::size_t mark = logs().size();
        RemoteServices::Get().nativeCall.Raise("UserTracker", "SetAttributionToken", "secret-token");
        ASSERT_TRUE(Serve([&] { return LoggedSince(mark, "Attribution: "); }));
        // The routine's end: the tracker gone a second after the keyword request, or kept.
        const double until = host().clock().realTime + 1.5;
        // The predicate is only a timer, so its result is not checked; frames and server keep
        // running meanwhile.
        Serve([&] { return host().clock().realTime >= until; });

        if (!c.refused) {
            // At least one, because a resolved record is followed by the keyword request.
            ASSERT_GE(server.received.size(), 1u);
            auto& post = server.received[0];
            EXPECT_EQ(post.method, "POST");
            EXPECT_EQ(post.path, "/api/v1/");
            EXPECT_EQ(post.body, "secret-token");
            EXPECT_EQ(post.headers["content-type"], "text/plain");
        }
        EXPECT_EQ(Requests(kKeywordPath), c.resolved ? 1u : 0u);
        EXPECT_EQ(HasProperty("conversionType"), c.resolved);
        EXPECT_EQ(HasProperty("clickDate"), c.resolved);
        // The tracker must be gone exactly when the record resolved; in the other cases it stays.
        EXPECT_EQ(FindObject("UserTracker") == nullptr, c.resolved);
        EXPECT_FALSE(Logged("secret-token"));
        EXPECT_FALSE(Logged(std::to_string(server.port()))); // hosts are settings, never logged
    }
}

TEST_F(RemoteHttpTest, TheConfiguredUrlIsAskedOncePerCacheExpiryAndKeepsTheNewestVersion) {
    // Seconds, minutes and hours have one or two digits; day, month and year have two.
    const std::regex fetchTime(R"(\d{1,2},\d{1,2},\d{1,2},\d\d,\d\d,\d\d)");
    // A launch on a later calendar, served until the load is done or has failed.
    auto launch = [&](long long hours) {
        hoursLater = hours;
        // Taken before the launch, so that a failure logged at any point of it ends the wait. A
        // failed ASSERT in this lambda leaves only the lambda, and the test goes on.
        const std::size_t mark = logs().size();
        Launch();
        SceneObject::Create("Remote").AddComponent<RemotePersonalizer>();
        ASSERT_TRUE(
            Serve([&] { return RemotePersonalizer::isRemoteLoaded() || LoggedSince(mark, "fetch failed"); }));
    };
    settings().SetString("RemoteConfigUrl", server.Url("/config"));
    server.Serve("/config", Route::Reply(200, R"({"app_version":"1.4.0","other":3})"));
    launch(0);
    EXPECT_TRUE(RemotePersonalizer::isRemoteLoaded());
    EXPECT_EQ(settings().GetString("App_version", "absent"), "1.4.0");
    const std::string firstFetch = settings().GetString("LastRemoteFetch");
    EXPECT_TRUE(std::regex_match(firstFetch, fetchTime)) << firstFetch;
    EXPECT_EQ(Requests("/config"), 1u);

    // Within a day the kept reply serves; the server is not asked.
    server.Serve("/config", Route::Reply(200, R"({"app_version":"1.5.0"})"));
    // Hour 23 is less than a day after the fetch at hour 0, so 1.5.0 stays unseen and the count
    // stays at 1.
    launch(23);
    EXPECT_TRUE(RemotePersonalizer::isRemoteLoaded());
    EXPECT_EQ(Requests("/config"), 1u);
    EXPECT_EQ(settings().GetString("App_version"), "1.4.0");

    // Another address is asked at once, whatever was kept for the old one.
    server.Serve("/config2", Route::Reply(200, R"({"app_version":"1.4.1"})"));
    settings().SetString("RemoteConfigUrl", server.Url("/config2"));
    launch(23);
    EXPECT_EQ(Requests("/config2"), 1u);
    EXPECT_EQ(settings().GetString("App_version"), "1.4.1");
    settings().SetString("RemoteConfigUrl", server.Url("/config"));

    // Hour 25 is past the day, so the address is asked a second time and 1.5.0 arrives.
    launch(25);
    EXPECT_EQ(Requests("/config"), 2u);
    EXPECT_EQ(settings().GetString("App_version"), "1.5.0");
    EXPECT_NE(settings().GetString("LastRemoteFetch"), firstFetch);

    // Whatever goes wrong, the load stops: nothing is written and the flag stays down.
    struct Case {
        const char* name;
        Route reply;
    } failures[] = {
        {"server error", Route::Reply(500, R"({"app_version":"9.0"})")},
        {"garbage", Route::Reply(200, "app_version=9.0")},
        {"not an object", Route::Reply(200, R"(["9.0"])")},
        {"cut off midway", Route::CutOff(R"({"app_version":"9.0","pad":"................"})")},
        {"over the cap", Route::Stream(std::size_t(2) << 20, true)},
        {"no answer in time", Route::Silent()},
    };
    // Each case moves on by 25 hours (50, 75 and so on up to 175), so no kept reply can serve and
    // the server is asked each time.
    long long hours = 25;
    // The replies with status 500 and with a missing end both name version 9.0: a client that
    // overlooked either fault would store it and fail the 1.5.0 check.
    for (auto& c : failures) {
        SCOPED_TRACE(c.name);
        settings().SetInt("HttpTimeoutSeconds", 1);
        const std::string lastFetch = settings().GetString("LastRemoteFetch");
        server.Serve("/config", c.reply);
        hours += 25;
        const std::size_t mark = logs().size();
        launch(hours);
        if (c.reply.mode == LocalHttpServer::Mode::Silent)
            Serve([&] { return LoggedSince(mark, "timed out"); });
        // A few more frames would let a late write show before the checks.
        Step(3);
        EXPECT_FALSE(RemotePersonalizer::isRemoteLoaded());
        EXPECT_EQ(settings().GetString("App_version"), "1.5.0");
        EXPECT_EQ(settings().GetString("LastRemoteFetch"), lastFetch);
    }

    // Nothing listening there: the same.
    settings().SetString("RemoteConfigUrl",
                         "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/config");
    const std::size_t mark = logs().size();
    launch(hours + 25);
    EXPECT_TRUE(LoggedSince(mark, "refused"));
    EXPECT_FALSE(RemotePersonalizer::isRemoteLoaded());
    EXPECT_EQ(settings().GetString("App_version"), "1.5.0");
}

TEST_F(RemoteHttpTest, AGarbageVersionNeverPromptsAnUpdate) {
    settings().SetString("RemoteConfigUrl", server.Url("/config"));
    struct Case {
        // Raw JSON pasted in after the member name, so the quotes are part of it: [1,2,4] arrives
        // as an array, and the escaped \n as a line break before 2.0.
        std::string published;
        bool prompt;
    } cases[] = {
        {"\"1.2.4\"", true}, // the control: a newer version prompts
        {"\"1.2.4<script>\"", false}, {"\"" + std::string(200, '9') + "\"", false},
        {"[1,2,4]", false},           {"\"\\n2.0\"", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.published);
        // Both the stored version and the kept reply must go: within a day the reply of the
        // previous case would be used again and this case's text never fetched. The error code
        // overload accepts that no cache file exists yet.
        settings().DeleteKey("App_version");
        std::error_code ec;
        std::filesystem::remove(dataDir / "remote_config_cache.json", ec);
        server.Serve("/config", Route::Reply(200, R"({"app_version":)" + c.published + "}"));
        Launch();
        // Set after the launch and before the menu opens, so that 1.2.4 counts as newer than
        // 1.2.3.
        System::Get().appVersion = "1.2.3";
        SceneObject::Create("RemotePersonalizer").AddComponent<RemotePersonalizer>();
        // The load finishes for the garbage values too, so a missing prompt is due to the version
        // and not to a failed fetch.
        ASSERT_TRUE(Serve([] { return RemotePersonalizer::isRemoteLoaded(); }));
        OpenMenu();
        StepSeconds(1.2f);
        auto* prompt = FindComponent<UpdateModalVIew>(true);
        ASSERT_NE(prompt, nullptr);
        // The component is found in both outcomes; whether the player is prompted shows in its
        // modal being active.
        EXPECT_EQ(prompt->modal->object().activeSelf(), c.prompt);
        if (!c.prompt) {
            // A refused value must not reach the log either; the case with the script tag would
            // show it.
            EXPECT_FALSE(Logged("script"));
        }
    }
}

} // namespace
