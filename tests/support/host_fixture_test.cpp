#include <string>

#include "platform/core/Time.h"
#include "tests/support/HostFixture.h"

namespace {

class StepUntilTest : public vroomtest::HostTest {
protected:
    long long Frame() { return host().clock().frame; }
};

TEST_F(StepUntilTest, AConditionThatHoldsStepsNothingAndOneThatComesStopsAtIt) {
    EXPECT_TRUE(StepUntil([] { return true; }, Frames{10}));
    EXPECT_EQ(Frame(), 0);
    const long long start = Frame();
    EXPECT_TRUE(StepUntil([&] { return Frame() == start + 4; }, Seconds{1}));
    EXPECT_EQ(Frame(), start + 4);
}

TEST_F(StepUntilTest, EachLimitSaysItRanOutAfterExactlyItsSpan) {
    struct Case {
        const char* what;
        StepLimit limit;
        float timeScale;
        long long frames;
        const char* says;
    };
    const Case cases[] = {
        {"frames", Frames{3}, 1, 3, "frame limit of 3"},
        {"game seconds", Seconds{0.5f}, 1, 30, "0.5 s of game time"},
        {"game seconds, slowed", Seconds{0.5f}, 0.5f, 60, "0.5 s of game time"},
        // A stopped clock ends on real time instead of stepping for ever.
        {"game seconds, stopped", Seconds{0.1f}, 0, 1200, "real time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Time::SetTimeScale(c.timeScale);
        const long long start = Frame();
        ::testing::AssertionResult r = StepUntil([] { return false; }, c.limit);
        EXPECT_FALSE(r);
        EXPECT_NEAR(double(Frame() - start), double(c.frames), 1);
        EXPECT_NE(std::string(r.message()).find(c.says), std::string::npos) << r.message();
    }
}

TEST_F(StepUntilTest, WithoutALimitTheFixturesOwnApplies) {
    stepLimit = Frames{7};
    const long long start = Frame();
    EXPECT_FALSE(StepUntil([] { return false; }));
    EXPECT_EQ(Frame() - start, 7);
}

} // namespace
