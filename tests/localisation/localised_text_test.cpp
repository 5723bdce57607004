/*
 * Checks localised texts from the stored language code to what the text component shows: words,
 * font, colour, outline and size. The tests write small tables, store a code, make the manager
 * objects and then the texts, because an element translates itself when it is activated. A later
 * change takes two steps, storing the code and calling UpdateLocalization, which reaches the
 * living elements. Sizes are settled separately by the group sizer, which ignores requests that
 * follow each other too closely, so the sizing tests also control the time.
 */
#include <gtest/gtest.h>

#include "content/localisation/LocalisationContent.h"
#include "kit/animation/AnimationController.h"
#include "localisation/LanguageMenu.h"
#include "tests/localisation/LocalisationFixture.h"

using namespace host;
using loctest::LocalisationTest;

namespace {

class LocalisedTextTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        // Pairs are parted by the two characters slash and n, not by a line break, so the last key
        // here is "ecole" and not "necole".
        WriteAsset("Lang/fre", "Ambulance,Ambulancier/nFire,Pompiers/necole,école");
        WriteAsset("Lang/rus", "Ambulance,Скорая/nFire,Пожарная");
        // The list of codes from which the language menu fills its buttons, in this order.
        WriteAsset("names", "eng,fre,rus");
    }
};

TEST_F(LocalisedTextTest, TextsShowTheCurrentLanguageAndFollowEveryChange) {
    SetLanguage("fre");
    Manager();
    RichText& ambulance = Text("Ambulance");
    RichText& unknown = Text("Helicopter");
    EXPECT_EQ(ambulance.text, "Ambulancier");
    EXPECT_EQ(unknown.text, "Helicopter"); // no translation: the English source
    EXPECT_EQ(ambulance.font, "DefaultAsset");

    SetLanguage("rus");
    // Storing the code is not enough: this call loads the table and tells the texts.
    LocalizationLoader::UpdateLocalization();
    EXPECT_EQ(ambulance.text, "Скорая");
    EXPECT_EQ(ambulance.font, "CyrAsset");
    // The manager's entry for rus carries both the font asset and the bold flag.
    EXPECT_TRUE(ambulance.bold);

    SetLanguage("eng");
    LocalizationLoader::UpdateLocalization();
    EXPECT_EQ(ambulance.text, "Ambulance");

    // A destroyed text no longer listens.
    Destroy(ambulance.object());
    // Lets the destruction finish, so that the next announcement meets only the text that is left.
    Step();
    SetLanguage("fre");
    LocalizationLoader::UpdateLocalization();
    EXPECT_EQ(unknown.text, "Helicopter");
}

TEST_F(LocalisedTextTest, WithoutAManagerTextsStayAsAuthored) {
    SetLanguage("fre");
    RichText& t = Text("Ambulance");
    EXPECT_EQ(t.text, "Ambulance");
}

TEST_F(LocalisedTextTest, ElementOptionsShapeTheShownText) {
    SetLanguage("fre");
    // Without the sizer the elements have to fit their own text, which the size checks below rely
    // on.
    Manager(false);
    RichText& upper = Text("ecole", "", [](LocalizationElement& e) { e.firstLetterUpeercase = true; });
    EXPECT_EQ(upper.text, "École"); // upper-cased as a whole letter, not a byte
    RichText& tagged = Text("Fire", "", [](LocalizationElement& e) {
        e.setTag = true;
        e.notHave = true;
    });
    // The two options together append two blanks and the sprite tag to the translation and turn
    // the text red.
    EXPECT_EQ(tagged.text, "Pompiers  <sprite=0>");
    EXPECT_EQ(tagged.color, Color::red());
    // No group sizer: the text fits itself between 2 and 1.3 times its size.
    EXPECT_TRUE(tagged.enableAutoSizing);
    EXPECT_FLOAT_EQ(tagged.fontSizeMin, 2);
    // The fixture authors size 20, and 1.3 x 20 = 26.
    EXPECT_FLOAT_EQ(tagged.fontSizeMax, 26);
    // The authored text is empty, so the placeholder serves as the English source.
    RichText& placeholder = Text("", "", [](LocalizationElement& e) { e.placeHolder = "Fire"; });
    EXPECT_EQ(placeholder.text, "Pompiers");
    placeholder.object().GetComponent<LocalizationElement>()->Loc("Ambulance", false);
    EXPECT_EQ(placeholder.text, "Ambulancier");
    RichText& untranslated = Text("Fire", "", [](LocalizationElement& e) { e.hasTranslate = false; });
    EXPECT_EQ(untranslated.text, "Fire");
    // Outline: the default colour at width 0.1.
    auto& material = tagged.object().GetComponent<TextMaterial>()->fontMaterial;
    EXPECT_EQ(material.outlineColor, Color::FromBytes(5, 10, 41));
    EXPECT_FLOAT_EQ(material.outlineWidth, 0.1f);
    EXPECT_FALSE(material.IsKeywordEnabled("UNDERLAY_ON"));
}

TEST_F(LocalisedTextTest, LocWithATextOnAnEmptyElementKeepsItsOwnSource) {
    SetLanguage("fre");
    Manager();
    auto& o = SceneObject::Create("Empty");
    o.SetActive(false);
    o.AddComponent<RichText>();
    auto& e = o.AddComponent<LocalizationElement>();
    o.SetActive(true);
    // Filled in after activation, so the element still has no source when Loc is called. It takes
    // "Fire" from the text and translates that; the "Ambulance" passed in loses.
    o.GetComponent<RichText>()->text = "Fire";
    e.Loc("Ambulance", true);
    EXPECT_EQ(o.GetComponent<RichText>()->text, "Pompiers");
}

TEST_F(LocalisedTextTest, TheGameNameGroupSharesTheSizeOfItsShortNames) {
    SetLanguage("eng");
    Manager();
    RichText& nine = Text("Ambulance", "gameName"); // 9 characters: takes the common size
    RichText& ten = Text("Helicopter", "gameName"); // 10: keeps its own fitted size
    RichText& shortName = Text("Taxi", "gameName");
    AutioSizing::autioSizing()->UpdateSize("gameName");
    // Fixed advance 0.6 x size in a 200 x 50 box: 9 characters fit at 37.04, 10 at 33.33.
    EXPECT_NEAR(nine.fontSize, 200 / (0.6f * 9), 0.01);
    // Four characters alone would fit the width at 200 / 2.4 = 83.3, so this size can only come
    // from the group.
    EXPECT_NEAR(shortName.fontSize, nine.fontSize, 0.001);
    EXPECT_NEAR(ten.fontSize, 200 / (0.6f * 10), 0.01);
    // Fitting is switched off once a size is assigned; otherwise the text would refit itself and
    // leave the common size.
    EXPECT_FALSE(nine.enableAutoSizing);
    EXPECT_FALSE(ten.enableAutoSizing);
}

TEST_F(LocalisedTextTest, TheUIGroupTakesTheSmallestSizeUnderItsMaximum) {
    SetLanguage("eng");
    Manager();
    RichText& a = Text("OK", "UI");
    RichText& b = Text("Settings", "UI");
    RichText& c = Text("Sound and music", "UI"); // 15 characters fit at 22.2, capped to 18 anyway
    // The narrower box brings the fit to 100 / 9 = 11.1, below the cap of 18, so this text and not
    // the maximum decides the size of the group.
    c.rectSize = {100, 50};
    AutioSizing::autioSizing()->UpdateSize("UI");
    EXPECT_NEAR(c.fontSize, 100 / (0.6f * 15), 0.01);
    EXPECT_FLOAT_EQ(a.fontSize, c.fontSize);
    EXPECT_FLOAT_EQ(b.fontSize, c.fontSize);
}

TEST_F(LocalisedTextTest, AllRequestsWithinATenthOfASecondAreIgnored) {
    SetLanguage("eng");
    Manager();
    Text("Taxi", "UI");
    auto& sizer = *AutioSizing::autioSizing();
    Step(7); // the sizer's start has sized every group once
    // More than 0.1 s have passed since the start, so this request counts and sets the time that
    // the next ones are measured from.
    sizer.UpdateSize("All");
    const float first = sizer.lastUpdateTime;
    // Two frames are well under 0.1 s, so the request after them must leave the time unchanged.
    Step(2);
    sizer.UpdateSize("All");
    EXPECT_FLOAT_EQ(sizer.lastUpdateTime, first);
    StepSeconds(0.1f);
    sizer.UpdateSize("All");
    EXPECT_GT(sizer.lastUpdateTime, first);
}

TEST_F(LocalisedTextTest, RemovingAnyTextFromAGroupOfOneRemovesTheGroup) {
    SetLanguage("eng");
    Manager();
    RichText& member = Text("Taxi", "UI");
    RichText& stranger = Text("Fire");
    auto& sizer = *AutioSizing::autioSizing();
    // A group with a single entry is dropped without a look at which text is being removed, so a
    // text that was not in it takes it away.
    sizer.Remove(stranger, "UI");
    EXPECT_EQ(sizer.textSizingGroups.count("UI"), 0u);
    sizer.Init(std::vector<Ref<RichText>>{member, stranger}, "UI");
    // With two entries the text is looked up, and the other one stays.
    sizer.Remove(stranger, "UI");
    ASSERT_EQ(sizer.textSizingGroups["UI"].size(), 1u);
    EXPECT_EQ(sizer.textSizingGroups["UI"][0].get(), &member);
    // A destroyed element leaves its group.
    Destroy(member.object());
    Step();
    EXPECT_EQ(sizer.textSizingGroups.count("UI"), 0u);
}

TEST_F(LocalisedTextTest, SimpleUITextSizesRoundHalvesToEven) {
    auto& o = SceneObject::Create("Label");
    o.AddComponent<RichText>();
    SimpleUIText ui(o);
    // The halves tell the rules apart: rounding up would turn 2.5 into 3, and cutting off would
    // turn 3.5 into 3. For -0.5 the even neighbour is 0, and a negative zero compares equal to it.
    const struct { float in, out; } cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}, {-0.5f, 0}};
    for (auto c : cases) {
        ui.fontSize(c.in);
        EXPECT_FLOAT_EQ(ui.fontSize(), c.out) << c.in;
    }
    ui.text("Hi");
    ui.enableAutoSizing(true);
    EXPECT_EQ(o.GetComponent<RichText>()->text, "Hi");
    EXPECT_TRUE(ui.enableAutoSizing());
}

TEST_F(LocalisedTextTest, TheLanguageMenuSwitchesButtonsTextsAndThenSizes) {
    // Provides the menu template that is instantiated below.
    content::InstallLocalisation(host());
    SetLanguage("fre");
    Manager();
    RichText& name = Text("Ambulance", "gameName");
    SceneObject& menu = Instantiate(*assets().LoadTemplate(content::localisation::kLanguageMenu));
    Step();
    auto& lm = *menu.GetComponent<LanguageMenu>();
    ASSERT_EQ(lm.langArray.size(), 3u);
    EXPECT_EQ(lm.buttons[1]->object().name, "fre");
    // Both helpers look the component up at each call, so they show the state after a click and
    // not a copy from before it.
    auto look = [&](std::size_t k) { return lm.buttons[k]->GetComponent<LanguagesButton>(); };
    auto sprite = [&](std::size_t k) { return lm.buttons[k]->GetComponent<Image>()->sprite; };
    EXPECT_EQ(sprite(1), look(1)->deactive); // the current language
    // Seven buttons past the three codes of this list are hidden, not wired to nothing.
    EXPECT_FALSE(lm.buttons[3]->object().activeSelf());
    EXPECT_TRUE(Logged("language button 3 has no language"));

    // Lets the 0.1 s guard run out, so that the resize caused by the click is not ignored.
    StepSeconds(0.2f);
    const float before = AutioSizing::autioSizing()->lastUpdateTime;
    lm.buttons[2]->onClick.Raise();
    EXPECT_EQ(settings().GetString("AppLanguage"), "rus");
    EXPECT_EQ(name.text, "Скорая"); // at once
    EXPECT_EQ(sprite(2), look(2)->deactive);
    EXPECT_EQ(sprite(1), look(1)->active);
    EXPECT_EQ(lm.oldButton.get(), lm.buttons[2].get());
    // The group sizer resizes every group once the 0.1 s have passed.
    const float announced = AutioSizing::autioSizing()->lastUpdateTime; // the change itself resizes
    EXPECT_GT(announced, before);
    // Half of the delay: the second resize must not have come yet. The next 0.1 s bring the total
    // to 0.15 s, past it.
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(AutioSizing::autioSizing()->lastUpdateTime, announced);
    StepSeconds(0.1f);
    EXPECT_GT(AutioSizing::autioSizing()->lastUpdateTime, announced);
}

} // namespace
