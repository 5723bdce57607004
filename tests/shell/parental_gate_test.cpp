#include "content/panels/PanelsContent.h"
#include "platform/services/System.h"
#include "platform/ui/Ui.h"
#include "shell/DeepLinkUtility.h"
#include "shell/ParentControlManager.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class ParentalGateTest : public ShellTest {
protected:
    ParentControlManager& Gate() {
        auto& g = SceneObject::Create("Gate").AddComponent<ParentControlManager>();
        g.ParentsControllFormPrefab.push_back(*host().assets().LoadTemplate(content::panels::kParentControl));
        Step();
        return g;
    }
    ParentControl* Dialog() { return FindComponent<ParentControl>(); }
    void TapOn(SceneObject& o) { Tap(UiSystem::ScreenPointOf(o)); }
    std::string LastPassed() const {
        std::string passed = "none";
        for (auto& e : analytics->events)
            if (e.name == "Parental_Opened") passed = ToText(e.properties.at(0).second);
        return passed;
    }
};

TEST_F(ParentalGateTest, EachAnswerReachesTheCallerOnceAndTheDialogGoes) {
    auto& gate = Gate();
    struct Case {
        const char* name;
        bool right, close;
        bool expected;
        const char* passed;
    } cases[] = {{"right picture", true, false, true, "True"},
                 {"wrong picture", false, false, false, "False"},
                 {"close button", false, true, false, "Closed"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> answers;
        gate.Lock([&](bool a) { answers.push_back(a); });
        ASSERT_TRUE(Sent("parental_opened"));
        ASSERT_TRUE(ParentControlManager::DialogOpen());
        ParentControl* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        Step();
        SceneObject* target = nullptr;
        if (c.close)
            target = &dialog->closeButton->object();
        else
            for (std::size_t j = 0; j < dialog->colors.size(); ++j)
                if (dialog->colors[j].isCorrect == c.right) target = &dialog->buttons[j]->object();
        ASSERT_NE(target, nullptr);
        TapOn(*target);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(LastPassed(), c.passed);
        EXPECT_FALSE(ParentControlManager::DialogOpen());
        // A break right after the answer closes nothing and does not answer again.
        gate.BreakParental();
        StepSeconds(0.2f);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(ParentalGateTest, OneDialogAtATimeAndBreakingIt) {
    auto& gate = Gate();
    EXPECT_FALSE(gate.BreakParental()); // nothing open
    int first = 0, second = 0;
    bool firstAnswer = true;
    gate.Lock([&](bool a) {
        ++first;
        firstAnswer = a;
    });
    gate.Lock([&](bool) { ++second; });
    Step();
    EXPECT_EQ(FindComponents<ParentControl>().size(), 1u);
    EXPECT_TRUE(gate.BreakParental());
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(firstAnswer);
    EXPECT_EQ(second, 0); // the ignored ask is never answered
    EXPECT_EQ(LastPassed(), "Closed");

    // Without dialog templates the gate cannot be passed, and says so.
    gate.ParentsControllFormPrefab.clear();
    std::optional<bool> answer;
    gate.Lock([&](bool a) { answer = a; });
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(ParentControlManager::DialogOpen());
}

TEST_F(ParentalGateTest, AnOpenDialogHoldsTheCarouselAndLinksOpenOnlyOnTheRightPicture) {
    OpenMenu(); // the menu brings the app's gate when it opens on its own
    ASSERT_TRUE(ParentControlManager::parentControl());
    auto& link = SceneObject::Create("Link").AddComponent<WebLink>();
    link.url = "https://example.test/page";
    link.Click();
    ASSERT_TRUE(ParentControlManager::DialogOpen());
    EXPECT_TRUE(ScreenScroll::menuActive()); // this link leaves the switch alone...
    int before = Centred();
    Drag({800, 300}, {300, 300}, 4);
    Settle();
    EXPECT_EQ(Centred(), before); // ...but the ring does not turn under the dialog
    ParentControlManager::parentControl()->BreakParental();
    EXPECT_TRUE(System::Get().openedUrls().empty());
    StepSeconds(0.2f);
    Drag({800, 300}, {300, 300}, 4);
    Settle();
    EXPECT_NE(Centred(), before); // the same swipe turns it once the dialog is gone

    auto& perPlatform = SceneObject::Create("Link1").AddComponent<WebLink1>();
    perPlatform.androidURl = "https://store.test/android";
    perPlatform.iosUrl = "https://store.test/ios";
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        StepSeconds(0.2f);
        perPlatform.Click();
        EXPECT_FALSE(ScreenScroll::menuActive());
        ParentControl* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        for (std::size_t j = 0; j < dialog->colors.size(); ++j)
            if (dialog->colors[j].isCorrect == right) {
                dialog->buttons[j]->onClick.Raise();
                break;
            }
        EXPECT_TRUE(ScreenScroll::menuActive());
    }
    EXPECT_EQ(System::Get().openedUrls(), std::vector<std::string>{"https://store.test/android"});
}

TEST_F(ParentalGateTest, DeepLinksKeepTheLinkAndItsParameters) {
    using Q = std::map<std::string, std::string>;
    struct Case {
        const char* url;
        Q expected;
    } cases[] = {
        {"vroom://open?snow=heavy&x=1", {{"snow", "heavy"}, {"x", "1"}}},
        {"vroom://open", {}},
        {"vroom://open?flag&&a=1&a=2", {{"flag", ""}, {"a", "2"}}},
        {"vroom://open?a=b=c#frag", {{"a", "b=c"}}},
    };
    for (auto& c : cases)
        EXPECT_EQ(DeepLinkUtility::ParseQuery(c.url), c.expected) << c.url;

    auto& listener = SceneObject::Create("DeepLink").AddComponent<DeepLinkUtility>();
    EXPECT_EQ(listener.deeplinkURL, "[none]");
    System::Get().InjectDeepLink("vroom://open?snow=normal");
    EXPECT_EQ(listener.deeplinkURL, "vroom://open?snow=normal");
    EXPECT_EQ(listener.parameters.at("snow"), "normal");
    Ref<SceneObject> copy(SceneObject::Create("DeepLink2"));
    copy->AddComponent<DeepLinkUtility>();
    Step();
    EXPECT_FALSE(copy);

    Restart();
    System::Get().launchUrl = "vroom://start?x=1";
    auto& launched = SceneObject::Create("DeepLink").AddComponent<DeepLinkUtility>();
    EXPECT_EQ(launched.deeplinkURL, "vroom://start?x=1");
}

} // namespace
