/*
 * Checks links, store queries and language detection of the System service. The first tests run on
 * the host fixture, whose Step advances a frame, and so can tell answers given at once from
 * answers that wait for the next frame. The locale test needs no host: it passes in a lookup
 * function in place of the process environment.
 */
#include "platform/render/Screen.h"
#include "platform/services/System.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

using SystemTest = vroomtest::HostTest;

TEST_F(SystemTest, LinksAreLoggedAndDeepLinksCanBeInjected) {
    auto& s = System::Get();
    s.OpenURL("mailto:help@example.org");
    // The count of one relies on the list being empty when the test starts.
    EXPECT_EQ(s.openedUrls().size(), 1u);
    EXPECT_TRUE(Logged("open URL: mailto:help@example.org"));
    std::string got;
    // No Step follows the injection, so listeners must be called before InjectDeepLink returns.
    s.deepLinkActivated.Add([&](const std::string& url) { got = url; });
    s.InjectDeepLink("vroom://open?game=5");
    EXPECT_EQ(got, "vroom://open?game=5");
}

TEST_F(SystemTest, StoreFlowsAnswerInALaterFrame) {
    auto& s = System::Get();
    // The scripted answer has to be in place before the request is made.
    s.scriptedUpdate = {0, true, true};
    bool answered = false;
    s.RequestUpdateInfo([&](const System::UpdateInfo& info) {
        answered = true;
        EXPECT_TRUE(info.updateAvailable);
    });
    // The callback must not run inside the request itself; callers may rely on their own code
    // finishing first.
    EXPECT_FALSE(answered);
    Step();
    EXPECT_TRUE(answered);
}

// Only the language part of the locale counts, so region and encoding are ignored. It must match
// as a whole: a two-letter prefix test would take "kok" for "ko". English, the C locale and an
// empty text all give the empty string.
TEST_F(SystemTest, LanguagesFromLocalesAndTheScreenDiagonal) {
    EXPECT_EQ(System::LanguageFromLocale("ru_RU.UTF-8"), "rus");
    EXPECT_EQ(System::LanguageFromLocale("de_AT"), "ger");
    EXPECT_EQ(System::LanguageFromLocale("en_GB.UTF-8"), "");
    EXPECT_EQ(System::LanguageFromLocale(""), "");
    EXPECT_EQ(System::LanguageFromLocale("ja"), "jap");
    EXPECT_EQ(System::LanguageFromLocale("ko_KR.eucKR"), "kor");
    EXPECT_EQ(System::LanguageFromLocale("kok_IN"), ""); // Konkani, not Korean
    EXPECT_EQ(System::LanguageFromLocale("C.UTF-8"), "");
    Screen::SetSize(1600, 1200);
    Screen::SetDpi(200);
    // The sides 1600 and 1200 give a diagonal of 2000 pixels, and at 200 dots per inch that is 10
    // inches.
    EXPECT_FLOAT_EQ(System::ScreenDiagonal(), 10);
}

// The locale is read as gettext reads it for messages.
TEST(SystemLocaleTest, TheMessagesLocaleComesFromTheEnvironmentInPosixOrder) {
    // A null pointer stands for an unset variable, which the table keeps apart from an empty one.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* expected;
    };
    // The base locale is the first non-empty one of LC_ALL, LC_MESSAGES and LANG. LANGUAGE can
    // replace it only if that base is not a C locale: "tr" beats "es_ES.UTF-8", but "ko" loses to
    // "C".
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "ja_JP.UTF-8", nullptr, "ja_JP.UTF-8"},
        {nullptr, "ko_KR.UTF-8", "ja_JP.UTF-8", nullptr, "ko_KR.UTF-8"},
        {"de_DE.UTF-8", "ko_KR.UTF-8", "ja_JP.UTF-8", nullptr, "de_DE.UTF-8"},
        {"", "", "fr_FR.UTF-8", nullptr, "fr_FR.UTF-8"},      // empty counts as unset
        {nullptr, nullptr, "en_GB.UTF-8", "ru:en", "ru"},     // LANGUAGE comes first
        {"es_ES.UTF-8", nullptr, "en_GB.UTF-8", "tr", "tr"},  // also over LC_ALL
        {nullptr, nullptr, "en_GB.UTF-8", ":it:en", "it"},    // empty entries skipped
        {nullptr, nullptr, "en_GB.UTF-8", "", "en_GB.UTF-8"}, // set but empty
        {"C", nullptr, "ja_JP.UTF-8", "ko", "C"},             // no LANGUAGE in the C locale
        {nullptr, nullptr, "POSIX", "ko", "POSIX"},
        {nullptr, nullptr, "C.UTF-8", "ko", "C.UTF-8"},
        {nullptr, nullptr, nullptr, "ko", ""}, // unset: the C locale
    };
    for (const Case& c : cases) {
        auto env = [&c](const char* name) -> const char* {
            // Made a std::string because == on two char pointers would compare addresses, not
            // text.
            std::string n = name;
            return n == "LC_ALL"        ? c.lcAll
                   : n == "LC_MESSAGES" ? c.lcMessages
                   : n == "LANG"        ? c.lang
                   : n == "LANGUAGE"    ? c.language
                                        : nullptr;
        };
        EXPECT_EQ(System::MessagesLocale(env), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
    }
}

} // namespace
