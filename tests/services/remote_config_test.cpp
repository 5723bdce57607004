/*
 * Tests the component that loads the remote configuration, with the server's answer set directly
 * as values on RemoteServices. Each launch restarts the host on the same data folder, so settings
 * written by one launch are there for the next, and a test can follow a version through several
 * launches. The checks look at the loaded flag, the stored settings and the log.
 */
#include "platform/core/Host.h"
#include "platform/services/Remote.h"
#include "platform/storage/Settings.h"
#include "services/RemotePersonalizer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class RemoteConfigTest : public vroomtest::HostTest {
protected:
    // A launch: a fresh process on the same data folder, the server holding `version`.
    void Launch(const char* version, bool network = true, int dependency = 0) {
        // The order matters: the remote state is set after the restart, which stands for a new
        // process, and before the component exists, so that its first fetch finds it.
        Restart();
        auto& remote = RemoteServices::Get();
        remote.dependencyStatus = dependency;
        remote.sourceAvailable = network;
        if (version) remote.serverValues["app_version"] = version;
        SceneObject::Create("Remote").AddComponent<RemotePersonalizer>();
        Step(5);
    }
};

TEST_F(RemoteConfigTest, EachFetchKeepsTheNewestPublishedVersion) {
    Launch("1.2.0");
    EXPECT_TRUE(RemotePersonalizer::isRemoteLoaded());
    EXPECT_TRUE(Logged("Loading..."));
    // The fetched value is activated before it is copied, also on the first launch.
    EXPECT_EQ(settings().GetString("App_version", "absent"), "1.2.0");
    // Both sides use the same formatter, so this checks the moment stored; the layout has its own
    // test.
    EXPECT_EQ(settings().GetString("LastRemoteFetch"), RemotePersonalizer::FetchTimeText(Time::LocalNow()));

    Launch("1.3.0");
    EXPECT_EQ(settings().GetString("App_version"), "1.3.0");

    // A server without the value leaves the last known one.
    Launch(nullptr);
    EXPECT_EQ(settings().GetString("App_version"), "1.3.0");
}

TEST_F(RemoteConfigTest, WithoutNetworkNothingIsLoadedOrWritten) {
    Launch("2.0", false);
    StepSeconds(2);
    EXPECT_FALSE(RemotePersonalizer::isRemoteLoaded());
    EXPECT_FALSE(settings().HasKey("App_version"));
    EXPECT_FALSE(settings().HasKey("LastRemoteFetch"));
    EXPECT_TRUE(Logged("fetch failed"));
}

// std::tm counts months from 0 and years from 1900, so tm_mon 0 becomes 01 and tm_year 127 (2027)
// becomes 27. Seconds, minutes and hours come first and unpadded; day, month and year take two
// digits.
TEST_F(RemoteConfigTest, FetchTimeFormat) {
    std::tm t{};
    t.tm_sec = 5;
    t.tm_min = 7;
    t.tm_hour = 9;
    t.tm_mday = 3;
    t.tm_mon = 0;
    t.tm_year = 127;
    EXPECT_EQ(RemotePersonalizer::FetchTimeText(t), "5,7,9,03,01,27");
}

TEST_F(RemoteConfigTest, OneComponentPerProcessAndPushMessagesAreLoggedWithoutTheToken) {
    Launch("1.0");
    auto& second = SceneObject::Create("Second").AddComponent<RemotePersonalizer>();
    // The plain reference must not be used once the component is destroyed; the Ref can still be
    // asked and turns false.
    Ref<SceneObject> secondObject(second.object());
    Step(2);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(RemoteServices::Get().fetchCount, 1);

    auto& remote = RemoteServices::Get();
    remote.tokenReceived.Raise("platform", "tok-123");
    // The line break must come out as a space, or a pushed text could add a line of its own to the
    // log.
    remote.messageReceived.Raise("platform", "news\nFAKE LINE");
    EXPECT_EQ(RemotePersonalizer::instance()->token, "tok-123");
    EXPECT_TRUE(Logged("Received Registration Token: "));
    EXPECT_FALSE(Logged("tok-123"));
    EXPECT_TRUE(Logged("Received a new message from: news FAKE LINE"));

    Launch("1.0", true, 2);
    EXPECT_TRUE(Logged("dependencies: 2"));
    EXPECT_TRUE(RemotePersonalizer::isRemoteLoaded()); // the load runs anyway
}

} // namespace
