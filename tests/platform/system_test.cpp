#include "platform/render/Screen.h"
#include "platform/services/System.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

using SystemTest = vroomtest::HostTest;

TEST_F(SystemTest, LinksAreLoggedAndDeepLinksCanBeInjected) {
    auto& s = System::Get();
    s.OpenURL("mailto:help@example.org");
    EXPECT_EQ(s.openedUrls().size(), 1u);
    EXPECT_TRUE(Logged("open URL: mailto:help@example.org"));
    std::string got;
    s.deepLinkActivated.Add([&](const std::string& url) { got = url; });
    s.InjectDeepLink("vroom://open?game=5");
    EXPECT_EQ(got, "vroom://open?game=5");
}

TEST_F(SystemTest, StoreFlowsAnswerInALaterFrame) {
    auto& s = System::Get();
    s.scriptedUpdate = {0, true, true};
    bool answered = false;
    s.RequestUpdateInfo([&](const System::UpdateInfo& info) {
        answered = true;
        EXPECT_TRUE(info.updateAvailable);
    });
    EXPECT_FALSE(answered);
    Step();
    EXPECT_TRUE(answered);
}

TEST_F(SystemTest, LanguagesFromLocalesAndTheScreenDiagonal) {
    EXPECT_EQ(System::LanguageFromLocale("ru_RU.UTF-8"), "rus");
    EXPECT_EQ(System::LanguageFromLocale("de_AT"), "ger");
    EXPECT_EQ(System::LanguageFromLocale("en_GB.UTF-8"), "");
    EXPECT_EQ(System::LanguageFromLocale(""), "");
    Screen::SetSize(1600, 1200);
    Screen::SetDpi(200);
    EXPECT_FLOAT_EQ(System::ScreenDiagonal(), 10);
}

} // namespace
