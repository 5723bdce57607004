// The taxi played by the scripted player over many seeds, each on a fresh host: every run ends
// back in the menu, and a run is the same, frame by frame, whenever its seed is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "tests/support/AutoplayRun.h"

namespace {

using vroomtest::AutoplayRun;
using vroomtest::RunAutoplay;

// 5, 13, 17, 20 and 22 once left the final gift in mid-air beyond a road not laid yet; 19 and
// 56 jumped past the road's end during a gift show and fell for good. 0 and 3 always ended.
class AutoplaySeedsTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(AutoplaySeedsTest, TheTaxiEndsBackInTheMenu) {
    AutoplayRun run = RunAutoplay(GetParam());
    EXPECT_TRUE(run.succeeded) << run.failure;
    EXPECT_EQ(run.levels, 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeedsTest, testing::Values(0, 3, 5, 13, 17, 19, 20, 22, 56),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

TEST(AutoplayDeterminismTest, TwoRunsWithOneSeedAreTheSameFrameByFrame) {
    AutoplayRun a = RunAutoplay(7);
    AutoplayRun b = RunAutoplay(7);
    ASSERT_TRUE(a.succeeded) << a.failure;
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.digest, b.digest);
    // The digest sees what a seed changes.
    EXPECT_NE(RunAutoplay(8).digest, a.digest);
}

TEST(AutoplayDeterminismTest, TheRunOfSeedSevenKeepsItsDigest) {
    AutoplayRun run = RunAutoplay(7);
    ASSERT_TRUE(run.succeeded) << run.failure;
    // Change these only when the game's behaviour changes on purpose, and say why in the
    // commit message.
    EXPECT_EQ(run.frames, 11930);
    char hex[32];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(run.digest));
    EXPECT_EQ(std::string(hex), "ef2c99d0f84f8019");
}

} // namespace
