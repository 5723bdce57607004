/*
 * Checks the prompt for a newer version and the counter that decides when to ask for a review. The
 * published version comes from the settings, or on Android from a scripted store answer, and the
 * prompt follows about a second after the menu starts or the program resumes. The version or the
 * answer must therefore be set before that moment, and the tests step past the delay before they
 * look.
 */
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "shell/RateUsManager.h"
#include "shell/UpdateManager.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class UpdatePromptTest : public ShellTest {
protected:
    // The prompt is dereferenced unchecked, so the menu has to be open first.
    UpdateModalVIew& Prompt() { return *FindComponent<UpdateModalVIew>(true); }
    bool Shown() { return Prompt().modal->object().activeSelf(); }
};

TEST_F(UpdatePromptTest, VersionsCompareNumberByNumber) {
    struct Case {
        const char* running;
        const char* published;
        bool newer;
    } cases[] = {
        {"1.2.3", "1.2.4", true},  {"1.2.3", "1.2.3", false}, {"1.2.3", "", false},
        {"1.9.9", "2.0", true},    {"2.0", "1.9.9", false}, // a shorter newer version is no older one
        {"1.2.10", "1.3.0", true}, {"1.2.12", "1.3.1", true}, {"1.2", "1.2.0.1", true},
        {"1.2.3", "1.x", false},   {"1.2.3", "1..2", false},  {"1.2.3", "99999999999999999999999", false},
        {"1.2.3", "2.-0", false},  {"1.2.3", "-2", false},    {"1.2.3", "+2", false}, // signs are no digits
    };
    for (auto& c : cases)
        EXPECT_EQ(UpdateModalVIew::IsNewer(c.running, c.published), c.newer)
            << c.running << " vs " << c.published;
    // The fuzzer's find: a published "-0" read as the number 0.
    EXPECT_FALSE(UpdateModalVIew::ParseVersion("-0"));
    EXPECT_FALSE(UpdateModalVIew::IsNewer("+\xfe", "-0"));
}

TEST_F(UpdatePromptTest, ANewerPublishedVersionPromptsASecondAfterTheMenuStartsAndAfterEveryResume) {
    System::Get().appVersion = "1.2.3";
    settings().SetString("App_version", "1.2.4");
    OpenMenu();
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Prompt().background->activeSelf());
    EXPECT_FALSE(ScreenScroll::menuActive());
    Prompt().Cancel();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(ScreenScroll::menuActive());
    EXPECT_TRUE(Sent("version_update_canceled"));

    host().NotifyPause(true);
    host().NotifyPause(false);
    // The resume starts the delay afresh: at 0.5 s nothing shows, at 0.5 + 0.6 = 1.1 s the prompt
    // is back.
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown());
    // Set while the prompt is already up: the page is read when the update is accepted.
    settings().SetString("StorePage", "https://store.test/vroom");
    Prompt().OnStartUpdate();
    Step(2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Sent("version_update_accepted"));
    EXPECT_EQ(System::Get().openedUrls().back(), "https://store.test/vroom");
}

TEST_F(UpdatePromptTest, WithoutAPublishedVersionNothingShows) {
    OpenMenu();
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(ScreenScroll::menuActive());
}

TEST_F(UpdatePromptTest, OnAndroidTheStoreDecides) {
    System::Get().platform = Platform::Android;
    // This answer leads to a logged error and no prompt; the one below, starting with 0, brings
    // the prompt.
    System::Get().scriptedUpdate = {2, false, false};
    OpenMenu();
    StepSeconds(1.2f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Logged("there is some errors"));

    System::Get().scriptedUpdate = {0, true, true};
    // A resume is enough to ask the store again, without a pause before it.
    host().NotifyPause(false);
    StepSeconds(1.2f);
    ASSERT_TRUE(Shown());
    Prompt().OnStartUpdate();
    StepSeconds(0.1f);
    EXPECT_EQ(System::Get().updatesStarted, 1);
}

TEST_F(UpdatePromptTest, TheReviewCounter) {
    auto& s = settings();
    struct Case {
        int stored; // -100: absent
        int after;
    } cases[] = {{-100, 1}, {2, 3}, {4, 5}, {-1, -1}, {-2, -2}};
    for (auto& c : cases) {
        if (c.stored == -100)
            s.DeleteKey("AppSessionCount");
        else
            s.SetInt("AppSessionCount", c.stored);
        // The flag that limits counting to once per run is cleared, so that each case acts as a
        // new run.
        RateUsManager::sessionIsCounted() = false;
        RateUsManager::SessionCountring();
        RateUsManager::SessionCountring(); // once per run
        EXPECT_EQ(s.GetInt("AppSessionCount"), c.after) << c.stored;
    }
    RateUsManager();
    // Three sessions are not yet enough, the fourth is.
    s.SetInt("AppSessionCount", 3);
    EXPECT_FALSE(RateUsManager::WillShow());
    s.SetInt("AppSessionCount", 4);
    EXPECT_TRUE(RateUsManager::WillShow());
    RateUsManager::ShowRateUsPopup();
    // Showing stores -2 and refusing stores -1, and counting leaves negative values alone, as the
    // cases above show. Closing the popup stores 0, so counting begins again.
    EXPECT_EQ(s.GetInt("AppSessionCount"), -2);
    Step(3);
    EXPECT_EQ(System::Get().reviewsLaunched, 1);
    EXPECT_TRUE(Logged("Show pop"));
    RateUsManager::RateUsPopupClosed();
    EXPECT_EQ(s.GetInt("AppSessionCount"), 0);
    RateUsManager::DontAskagane();
    EXPECT_EQ(s.GetInt("AppSessionCount"), -1);
}

} // namespace
