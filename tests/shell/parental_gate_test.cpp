/*
 * Drives the parental gate from the ask to the answer. Lock opens a dialog made from one of the
 * manager's templates; a tile, the close button or BreakParental then answers the caller's
 * callback, and the gate is free for the next ask. Further tests follow what hangs on the answer,
 * such as web links and the settings panel, and one covers deep links. An answered dialog's object
 * may go a little later than DialogOpen turns false, so tests that ask repeatedly step 0.2 seconds
 * in between.
 */
#include "content/panels/PanelsContent.h"
#include "localisation/LocalizationLoader.h"
#include "localisation/LocalizationManager.h"
#include "platform/services/System.h"
#include "platform/text/RichText.h"
#include "platform/ui/Ui.h"
#include "shell/DeepLinkUtility.h"
#include "shell/ParentControlManager.h"
#include "shell/SettingsMenuController.h"
#include "tests/shell/ShellFixture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

using namespace host;
using shelltest::ShellTest;

namespace {

class ParentalGateTest : public ShellTest {
protected:
    // A gate with a single template, so the dialog that opens is known in advance. The step lets
    // the new component start before a test uses it.
    ParentControlManager& Gate() {
        auto& g = SceneObject::Create("Gate").AddComponent<ParentControlManager>();
        g.ParentsControllFormPrefab.push_back(*host().assets().LoadTemplate(content::panels::kParentControl));
        Step();
        return g;
    }
    ParentControl* Dialog() { return FindComponent<ParentControl>(); }
    void TapOn(SceneObject& o) { Tap(UiSystem::ScreenPointOf(o)); }
    // Tells how the last dialog ended. Later events overwrite earlier ones, and the outcome is
    // read from the first property by position. The comparison respects case, so the
    // "parental_opened" event that the tests look for after Lock is not read here.
    std::string LastPassed() const {
        std::string passed = "none";
        for (auto& e : analytics->events)
            if (e.name == "Parental_Opened") passed = ToText(e.properties.at(0).second);
        return passed;
    }
};

TEST_F(ParentalGateTest, EachAnswerReachesTheCallerOnceAndTheDialogGoes) {
    auto& gate = Gate();
    // A wrong tile and the close button both answer false; only the analytics value, "False" or
    // "Closed", tells them apart.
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
        // A list rather than a flag, so that a second answer would show up as a second entry.
        std::vector<bool> answers;
        gate.Lock([&](bool a) { answers.push_back(a); });
        ASSERT_TRUE(Sent("parental_opened"));
        ASSERT_TRUE(ParentControlManager::DialogOpen());
        ParentControl* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        Step();
        // Entry j of `colors` says whether button j is the right one. With several wrong tiles the
        // last one is tapped, as the search does not stop at a match.
        SceneObject* target = nullptr;
        if (c.close)
            target = &dialog->closeButton->object();
        else
            for (std::size_t j = 0; j < dialog->colors.size(); ++j)
                if (dialog->colors[j].isCorrect == c.right) target = &dialog->buttons[j]->object();
        ASSERT_NE(target, nullptr);
        TapOn(*target);
        // The answer must arrive within the tap itself; no step lies between.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(LastPassed(), c.passed);
        EXPECT_FALSE(ParentControlManager::DialogOpen());
        // A break right after the answer closes nothing and does not answer again.
        gate.BreakParental();
        // Gives the dialog object time to leave the scene before the next case looks one up.
        StepSeconds(0.2f);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(ParentalGateTest, OneDialogAtATimeAndBreakingIt) {
    auto& gate = Gate();
    // The return value tells whether there was a dialog to close.
    EXPECT_FALSE(gate.BreakParental()); // nothing open
    int first = 0, second = 0;
    // Starts as true, so the false checked below can only have come from the callback.
    bool firstAnswer = true;
    gate.Lock([&](bool a) {
        ++first;
        firstAnswer = a;
    });
    // Asked while the first dialog is still open, so it must neither open another dialog nor
    // replace the first callback.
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
    // Left empty until the callback runs, which tells "never answered" apart from "answered no".
    // The answer has to come before Lock returns.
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
    // Remembered so that the same swipe can be shown to do nothing under the dialog and to turn
    // the ring after it.
    int before = Centred();
    Drag({800, 300}, {300, 300}, 4);
    Settle();
    EXPECT_EQ(Centred(), before); // ...but the ring does not turn under the dialog
    // Breaking the gate counts as a refusal, so the link must not have been opened.
    ParentControlManager::parentControl()->BreakParental();
    EXPECT_TRUE(System::Get().openedUrls().empty());
    StepSeconds(0.2f);
    Drag({800, 300}, {300, 300}, 4);
    Settle();
    EXPECT_NE(Centred(), before); // the same swipe turns it once the dialog is gone

    auto& perPlatform = SceneObject::Create("Link1").AddComponent<WebLink1>();
    perPlatform.androidURl = "https://store.test/android";
    perPlatform.iosUrl = "https://store.test/ios";
    // The wrong answer comes first. The list checked at the end holds exactly one entry, which
    // shows that the refusal opened nothing.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        // Lets the previous round's dialog go, so that Dialog() finds the new one.
        StepSeconds(0.2f);
        perPlatform.Click();
        // This link turns the menu switch off while it asks, and must turn it on again for either
        // answer.
        EXPECT_FALSE(ScreenScroll::menuActive());
        ParentControl* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        for (std::size_t j = 0; j < dialog->colors.size(); ++j)
            if (dialog->colors[j].isCorrect == right) {
                dialog->buttons[j]->onClick.Raise();
                // One press is enough: it closes the dialog whose lists are being walked, and
                // several tiles may be wrong.
                break;
            }
        EXPECT_TRUE(ScreenScroll::menuActive());
    }
    EXPECT_EQ(System::Get().openedUrls(), std::vector<std::string>{"https://store.test/android"});
}

TEST_F(ParentalGateTest, DeepLinksKeepTheLinkAndItsParameters) {
    using Q = std::map<std::string, std::string>;
    // The edge cases of the parser: a key without "=" gets an empty value, an empty pair between
    // two "&" is skipped, the last of two equal keys wins, only the first "=" splits a pair, and
    // the fragment after "#" is dropped.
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
    // The running listener takes the link within this call, without a step.
    System::Get().InjectDeepLink("vroom://open?snow=normal");
    EXPECT_EQ(listener.deeplinkURL, "vroom://open?snow=normal");
    EXPECT_EQ(listener.parameters.at("snow"), "normal");
    // A second listener removes its own object, and the reference then tests as false. The first
    // one stays and keeps the link.
    Ref<SceneObject> copy(SceneObject::Create("DeepLink2"));
    copy->AddComponent<DeepLinkUtility>();
    Step();
    EXPECT_FALSE(copy);

    Restart();
    // The launch link has to be set before the component is created, because the listener picks it
    // up on creation. The restart clears away the earlier listener, next to which a new one would
    // not survive.
    System::Get().launchUrl = "vroom://start?x=1";
    auto& launched = SceneObject::Create("DeepLink").AddComponent<DeepLinkUtility>();
    EXPECT_EQ(launched.deeplinkURL, "vroom://start?x=1");
}

// The numbers the gate's questions name in words, as a grown-up reads them.
const std::map<std::string, std::string> kNamed = {
    {"Tap forty-seven to go on", "47"},
    {"Tap twelve to go on", "12"},
    {"Tap eighty-three to go on", "83"},
};

// What an open dialog shows: the question, the digits of each tile, and which tile passes.
struct Shown {
    // Tiles are in button order, so `correct` also indexes the dialog's buttons. It stays at -1
    // when no tile passes, and `corrects` shows whether more than one does.
    std::string question;
    std::vector<std::string> tiles;
    int correct = -1;
    int corrects = 0;
};

// The question is recognised by its text among the keys of kNamed, so an unknown wording leaves it
// empty. Inactive labels are read as well, which lets a dialog be examined before it is shown.
// `colors` must have an entry for each button.
Shown Read(ParentControl& dialog) {
    Shown shown;
    for (RichText* t : dialog.object().GetComponentsInChildren<RichText>(true))
        if (kNamed.count(t->text)) shown.question = t->text;
    for (std::size_t j = 0; j < dialog.buttons.size(); ++j) {
        RichText* label = dialog.buttons[j]->object().GetComponentInChildren<RichText>(true);
        // A tile without a label still gets an entry, which keeps the positions in step with the
        // buttons.
        shown.tiles.push_back(label ? label->text : "");
        if (dialog.colors[j].isCorrect) {
            shown.correct = int(j);
            ++shown.corrects;
        }
    }
    return shown;
}

class GateDialogsTest : public ParentalGateTest {
protected:
    // Puts the fixture's seed into the host's options, so the dialogs the gate picks can be
    // repeated.
    host::HostOptions Options() override {
        host::HostOptions o = ParentalGateTest::Options();
        o.seed = seed;
        return o;
    }
    // A gate with every shipped dialog, as the app makes it.
    ParentControlManager& FullGate() {
        // Loads the templates in index order. The order matters for repeatable picks, since a
        // random index leads to whatever template stands at that place.
        auto& g = SceneObject::Create("Gate").AddComponent<ParentControlManager>();
        for (int i = 0; i < content::panels::kParentControlDialogs; ++i)
            g.ParentsControllFormPrefab.push_back(
                *host().assets().LoadTemplate(content::panels::ParentControlPath(i)));
        Step();
        return g;
    }
    // The question and answer tile of `count` dialogs opened and closed in turn.
    std::vector<std::pair<std::string, int>> Picks(ParentControlManager& gate, int count) {
        std::vector<std::pair<std::string, int>> picks;
        for (int i = 0; i < count; ++i) {
            gate.Lock([](bool) {});
            ParentControl* dialog = Dialog();
            if (!dialog) break;
            Shown shown = Read(*dialog);
            picks.emplace_back(shown.question, shown.correct);
            gate.BreakParental();
            // Without the pause, Dialog() could return the dialog just closed and record it twice.
            StepSeconds(0.2f);
        }
        return picks;
    }
    // Used when a host is built, so a change takes effect only after Restart().
    std::uint64_t seed = 12345;
};

// Each dialog names its number in words only, shows it once among look-alike digits, and has
// its texts in every language of the app.
TEST_F(GateDialogsTest, EveryDialogNamesItsAnswerInWordsInEveryLanguage) {
    // Question and answer place together identify a dialog; a repeated pair would make the set
    // smaller than the number of dialogs.
    std::set<std::pair<std::string, int>> dialogs;
    for (int i = 0; i < content::panels::kParentControlDialogs; ++i) {
        SCOPED_TRACE(i);
        SceneObject* form = host().assets().LoadTemplate(content::panels::ParentControlPath(i));
        ASSERT_NE(form, nullptr);
        // Copied straight from the template, without a gate, so each dialog is examined once and
        // not by chance.
        SceneObject& copy = Instantiate(*form, Vector3::zero(), Quaternion::Identity());
        auto* dialog = copy.GetComponentInChildren<ParentControl>(true);
        ASSERT_NE(dialog, nullptr);
        Shown shown = Read(*dialog);
        ASSERT_FALSE(shown.question.empty());
        // The character goes in as unsigned because std::isdigit is undefined for negative values,
        // which the bytes of non-ASCII text can have. A digit here would give the answer to a
        // child who can only match shapes.
        EXPECT_TRUE(std::none_of(shown.question.begin(), shown.question.end(),
                                 [](unsigned char c) { return std::isdigit(c); }));
        // Must hold before the next line, which uses `correct` as an index.
        ASSERT_EQ(shown.corrects, 1);
        EXPECT_EQ(shown.tiles[std::size_t(shown.correct)], kNamed.at(shown.question));
        // A set drops duplicates, so equal sizes mean that no number appears on two tiles.
        EXPECT_EQ(std::set<std::string>(shown.tiles.begin(), shown.tiles.end()).size(), shown.tiles.size());
        EXPECT_GE(shown.tiles.size(), 4u); // a random tap passes at most one time in four
        dialogs.insert({shown.question, shown.correct});
        // Removed at once rather than at a later step, so copies do not pile up over the loop.
        DestroyImmediate(copy);
    }
    EXPECT_EQ(dialogs.size(), std::size_t(content::panels::kParentControlDialogs)); // no two alike

    for (const std::string& code : LocalizationManager::Codes()) {
        // The English texts are themselves the lookup keys, so there is no translation to compare.
        if (code == "eng") continue;
        SCOPED_TRACE(code);
        auto table = host().assets().LoadText("Lang/" + code);
        ASSERT_TRUE(table);
        // The values are shared between languages. Without clearing them, a text missing from one
        // table could be found among those of the language before.
        LocalizationLoader::values().clear();
        LocalizationLoader::ParseTable(*table);
        std::vector<std::string> texts = {"For grown-ups"};
        for (auto& [question, digits] : kNamed)
            texts.push_back(question);
        std::set<std::string> translations;
        for (const std::string& english : texts) {
            auto entry = LocalizationLoader::values().find(LocalizationLoader::ValueKey(english));
            ASSERT_NE(entry, LocalizationLoader::values().end()) << english;
            const std::string& translated = entry->second;
            // An entry that merely repeats the English text counts as missing.
            EXPECT_NE(translated, english);
            EXPECT_TRUE(std::none_of(translated.begin(), translated.end(), [](unsigned char c) {
                return std::isdigit(c);
            })) << translated;
            translations.insert(translated);
        }
        // The heading and three questions make four texts, so four different translations are
        // needed. Two questions sharing one would leave the reader unable to tell which number is
        // meant.
        EXPECT_EQ(translations.size(), texts.size()); // each question its own text
    }
    // Leaves the shared values empty instead of filled with the last language tested.
    LocalizationLoader::values().clear();
}

// The gate picks among its dialogs with the host's random numbers: every question and every
// place of the answer come up, and the same seed gives the same dialogs.
TEST_F(GateDialogsTest, TheDialogIsPickedAtRandomWithTheSeed) {
    // With 48 draws each question and each of the four places should come up. The seed is fixed,
    // so the outcome is the same on every run and not a matter of luck.
    auto first = Picks(FullGate(), 48);
    ASSERT_EQ(first.size(), 48u);
    std::set<std::string> questions;
    std::set<int> places;
    for (auto& [question, place] : first) {
        questions.insert(question);
        places.insert(place);
    }
    EXPECT_EQ(questions.size(), kNamed.size());
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));

    Restart();
    // The new host needs the content installed again before FullGate() can load the dialog
    // templates.
    content::Install(host());
    EXPECT_EQ(Picks(FullGate(), 48), first);

    // Set before the restart, which builds the host with it. Over 48 picks two different sequences
    // are very unlikely to agree, whereas a single pick often would.
    seed = 777;
    Restart();
    content::Install(host());
    EXPECT_NE(Picks(FullGate(), 48), first);
}

// From the shipped menu, as a grown-up does it: read the question, tap the tile with its
// number. Wrong tiles close the gate and leave the settings shut; the right one opens them.
TEST_F(GateDialogsTest, FromTheMenuOnlyTheNamedNumberOpensTheSettings) {
    OpenMenu();
    ASSERT_TRUE(ParentControlManager::parentControl());
    // The gate that comes with the menu must hold the full set of dialogs, as the picks would
    // otherwise vary less than intended.
    EXPECT_EQ(ParentControlManager::parentControl()->ParentsControllFormPrefab.size(),
              std::size_t(content::panels::kParentControlDialogs));
    auto& settings = *FindComponent<SettingsMenuController>(true);
    auto open = [&] { return settings.menu->object().activeSelf(); };
    // Presses the settings button on screen and returns the dialog it brought up, or null if none
    // came.
    auto ask = [&]() -> ParentControl* {
        Tap(UiSystem::ScreenPointOf(settings.settingsButton->object()));
        return Dialog();
    };
    // Repeated because the dialog is picked at random, so the wrong tap is tried on several picks.
    // Each round also shows that a refusal leaves the gate ready to ask again.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ParentControl* dialog = ask();
        ASSERT_NE(dialog, nullptr);
        Shown shown = Read(*dialog);
        // Takes the first tile that does not show the named number. Its distance from the start of
        // the list is also the index of its button.
        auto wrong = std::find_if(shown.tiles.begin(), shown.tiles.end(),
                                  [&](const std::string& t) { return t != kNamed.at(shown.question); });
        ASSERT_NE(wrong, shown.tiles.end());
        TapOn(dialog->buttons[std::size_t(wrong - shown.tiles.begin())]->object());
        EXPECT_FALSE(open());
        EXPECT_FALSE(ParentControlManager::DialogOpen());
        // A refusal must give the menu its input back, or the next tap on the settings button
        // would do nothing.
        EXPECT_TRUE(ScreenScroll::menuActive());
        StepSeconds(0.2f);
        EXPECT_EQ(Dialog(), nullptr);
    }
    ParentControl* dialog = ask();
    ASSERT_NE(dialog, nullptr);
    Shown shown = Read(*dialog);
    auto right = std::find(shown.tiles.begin(), shown.tiles.end(), kNamed.at(shown.question));
    ASSERT_NE(right, shown.tiles.end());
    TapOn(dialog->buttons[std::size_t(right - shown.tiles.begin())]->object());
    // Checked right after the tap, so the settings must open as part of the answer and not some
    // frames later.
    EXPECT_TRUE(open());
    EXPECT_FALSE(ParentControlManager::DialogOpen());
}

// A dialog template that lacks its control cannot be answered: the gate refuses at once and
// stays free for the next ask, rather than waiting for good.
TEST_F(GateDialogsTest, ADialogWithoutItsControlDoesNotLockTheGate) {
    // The template has a box but no ParentControl, so nothing in it could ever report an answer.
    host().assets().RegisterTemplate("Test/NoControl", [](SceneObject& root) {
        SceneObject::Create("Box", &root.transform()).AddComponent<RectTransform>();
    });
    auto& gate = FullGate();
    // Kept so that the same gate can get its working dialogs back below.
    auto dialogs = gate.ParentsControllFormPrefab;
    gate.ParentsControllFormPrefab = {*host().assets().LoadTemplate("Test/NoControl")};
    std::vector<bool> answers;
    gate.Lock([&](bool a) { answers.push_back(a); });
    // The refusal comes during Lock itself, exactly once, with no step in between.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ParentControlManager::DialogOpen());
    // The failed attempt must not count as an open dialog that could still be closed and answered
    // a second time.
    EXPECT_FALSE(gate.BreakParental());
    Step();
    // The useless copy has to leave the scene as well, or each failed ask would add another.
    EXPECT_FALSE(FindObject("NoControl(Clone)"));

    gate.ParentsControllFormPrefab = dialogs;
    gate.Lock([&](bool a) { answers.push_back(a); });
    // The same gate opens a dialog again once its templates are usable, which shows that the
    // failed ask left no lock behind.
    EXPECT_TRUE(ParentControlManager::DialogOpen());
    EXPECT_NE(Dialog(), nullptr);
}

} // namespace
