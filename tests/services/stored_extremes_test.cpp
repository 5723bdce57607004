#include <climits>
#include <memory>

#include "platform/services/Analytics.h"
#include "platform/storage/Settings.h"
#include "progression/MapProgress.h"
#include "services/UserAnalyticsTracker.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

using StoredExtremesTest = vroomtest::HostTest;

// Counters read from a hand-edited file stop at the top instead of wrapping to a negative.
TEST_F(StoredExtremesTest, CountersAtTheTopStayThere) {
    Services::Get().SetProductAnalytics(std::make_unique<RecordingProductAnalytics>());
    settings().SetInt("TaxiProgress", INT_MAX);
    settings().SetInt("AppOpendCount", INT_MAX);
    MapProgress().CheckPointPassed("Taxi");
    UserAnalyticsTracker::StartRequest();
    EXPECT_EQ(settings().GetInt("TaxiProgress"), INT_MAX);
    EXPECT_EQ(settings().GetInt("AppOpendCount"), INT_MAX);

    // Just below, they still count.
    settings().SetInt("TaxiProgress", INT_MAX - 1);
    MapProgress().CheckPointPassed("Taxi");
    EXPECT_EQ(settings().GetInt("TaxiProgress"), INT_MAX);
}

} // namespace
