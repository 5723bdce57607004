#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/Analytics.h"
#include "tests/shell/ShellFixture.h"

using namespace host;

namespace {

// The shipped start with the real file sinks, on a data folder where the analytics log cannot
// be written.
class UnwritableDataTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::filesystem::create_directories(dataDir / "analytics.jsonl");
        Services::Get().SetProductAnalytics(
            std::make_unique<LocalProductAnalytics>(dataDir / "analytics.jsonl"));
        Services::Get().SetPlatformAnalytics(
            std::make_unique<LocalPlatformAnalytics>(dataDir / "analytics.jsonl"));
    }
};

TEST_F(UnwritableDataTest, TheSplashStillReachesAPlayableMenuAndTheFailureIsLoggedOncePerSink) {
    host().scenes().Load(0);
    ASSERT_TRUE(StepUntil(
        [&] {
            return host().scenes().ActiveNumber() == 1 && Carousel() && Carousel()->start &&
                   Carousel()->isActive && Carousel()->object().activeInHierarchy();
        },
        Frames{600}));

    // The menu takes a tap: the centred game is launched.
    int game = Carousel()->scrollItems[Centred()].gameIndex;
    Tap(ScreenOfItem(Centred()));
    EXPECT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == game; }, Frames{400}));

    long reports = std::count_if(logs().begin(), logs().end(), [](const std::string& l) {
        return l.find("analytics: cannot write") != std::string::npos;
    });
    EXPECT_EQ(reports, 2); // the product sink and the platform sink, each once
    EXPECT_FALSE(Logged("failed: cannot write"));
}

} // namespace
