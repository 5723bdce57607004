/*
 * Checks the helpers that colour, bend, follow, hide or decorate a text, first by their numbers
 * and then by the pixels they draw. The first fixture lays texts out at a fixed advance, so that
 * positions can be worked out by hand; helpers are added while the object is inactive and start
 * with their fields filled in. The second fixture sets up a small screen, a camera and a canvas
 * and counts pixels of a given colour. A frame has to pass between activation and a check, since
 * the helpers do their work when they start or later.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "localisation/TextHelpers.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "tests/localisation/LocalisationFixture.h"

using namespace host;
using loctest::LocalisationTest;

namespace {

class TextHelpersTest : public LocalisationTest {
protected:
    // A text at the origin laid out in world units (advance 0.6 x size per character).
    RichText& Laid(const std::string& s, float fontSize = 10, bool active = true) {
        auto& o = SceneObject::Create("Label");
        o.SetActive(false);
        auto& t = o.AddComponent<RichText>();
        t.text = s;
        t.fontSize = fontSize;
        t.worldScale = 1;
        // Builds the words and character positions at once, so they can be read without a frame
        // passing.
        t.ForceMeshUpdate();
        if (active) o.SetActive(true);
        return t;
    }
    ColorizeTextWord& Colorized(const std::string& s, std::vector<Color> colors,
                                std::vector<std::string> names = {}) {
        RichText& t = Laid(s, 10, false);
        auto& c = t.object().AddComponent<ColorizeTextWord>();
        c.colors = std::move(colors);
        c.names = std::move(names);
        t.object().SetActive(true);
        Step();
        return c;
    }
    // Reads one corner of the word's first character and stands for the whole word; the word must
    // exist in the layout.
    static Color32 WordColour(const ColorizeTextWord& c, int word) {
        return c.vertexColors[std::size_t(c.text->words()[std::size_t(word)].firstCharacterIndex)][0];
    }
};

TEST_F(TextHelpersTest, WordsTakeTheirColourAndTheLastColourRepeats) {
    const Color red = Color::red(), blue = Color::blue();
    auto& c = Colorized("one two three", {red, blue});
    // Blanks have entries too: 3 + 1 + 3 + 1 + 5 = 13.
    ASSERT_EQ(c.vertexColors.size(), 13u);
    EXPECT_EQ(WordColour(c, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(WordColour(c, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(WordColour(c, 2), Color32(0, 0, 255, 255));
    // Channels round halves to even: 0.5 x 255 = 127.5 gives 128, 0.1 x 255 = 25.5 gives 26.
    c.SetColorAlpha(0.5f);
    EXPECT_EQ(WordColour(c, 0).a, 128);
    // Channels outside 0 to 1 are clamped, so 2 gives 255 and -1 gives 0. The new colour also
    // brings its own alpha of 1, which replaces the 128 from before.
    c.colors[0] = Color(2, -1, 0.1f, 1);
    c.Colorize();
    EXPECT_EQ(WordColour(c, 0), Color32(255, 0, 26, 255));
}

TEST_F(TextHelpersTest, FrenchWordsTakeTheColourOfTheNameTheyBelongTo) {
    WriteAsset("Lang/fre", "Red car,voiture rouge/nBlue car,voiture bleue");
    SetLanguage("fre");
    // The table must be loaded before the helper starts, because that is when it translates its
    // names.
    LocalizationLoader::UpdateLocalization();
    const Color a = Color::red(), b = Color::green(), c3 = Color::blue();
    // By position the first word would be red and the second green; the checks expect the reverse,
    // so the name decides. The match ignores case: "BLEUE" is found in "voiture bleue".
    auto& c = Colorized("BLEUE lune", {a, b, c3}, {"Red car", "Blue car"});
    EXPECT_EQ(c.translatedNames, (std::vector<std::string>{"voiture rouge", "voiture bleue"}));
    EXPECT_EQ(WordColour(c, 0), Color32(b)); // in the second name
    EXPECT_EQ(WordColour(c, 1), Color32(a)); // in none: the first colour
}

TEST_F(TextHelpersTest, NoColoursLeaveTheTextAlone) {
    auto& c = Colorized("one two", {});
    EXPECT_TRUE(c.vertexColors.empty());
    // Later frames must cope with the empty colour list as well.
    Step(2);
}

TEST_F(TextHelpersTest, AnchorsFollowWordsAndCharacters) {
    RichText& t = Laid("My Cars go");
    float distance = 7;
    Vector2 mid = TextFinder::getWordMiddlePoint(t, "Cars", distance);
    // "Cars" is characters 3 to 6, each 6 wide and 10 high.
    EXPECT_NEAR(mid.x, (3 * 6 + 3 + 6 * 6 + 3) / 2.0f, 1e-4);
    EXPECT_NEAR(mid.y, 5, 1e-4);
    // The distance is also an output: the width of the word, 4 x 6 = 24.
    EXPECT_NEAR(distance, 24, 1e-4);
    // Not in the text, or past the renderer's words (a double blank): the origin, distance kept.
    distance = 7;
    EXPECT_EQ(TextFinder::getWordMiddlePoint(t, "Bus", distance), Vector2(0, 0));
    RichText& spaced = Laid("a  b Cars");
    // Splitting at each blank gives "a", an empty piece, "b" and "Cars", so the index is 3. The
    // renderer has just three words, 0 to 2, and the lookup finds nothing there.
    EXPECT_EQ(TextFinder::getWordIndexInString(spaced.text, "Cars"), 3);
    EXPECT_EQ(TextFinder::getWordMiddlePoint(spaced, "Cars", distance), Vector2(0, 0));
    EXPECT_FLOAT_EQ(distance, 7);

    // A rectangle beside the last character, also after the text gets shorter.
    auto& o = SceneObject::Create("Tag");
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = {10, 10};
    RichText& counted = Laid("12345", 10, false);
    auto& connected = counted.object().AddComponent<ConnectedText>();
    connected.rectTransform = rect;
    connected.margine = {1, 2, 0};
    counted.object().SetActive(true);
    StepSeconds(0.1f);
    // The last character's middle, 27, plus the margin of 1 and the fixed 6.5 gives 34.5.
    EXPECT_NEAR(rect.anchoredPosition().x, 4 * 6 + 3 + 1 + 6.5f, 1e-4);
    EXPECT_NEAR(rect.anchoredPosition().y, 5 + 2, 1e-4);
    counted.text = "12";
    StepSeconds(0.1f);
    // With two characters the last middle is at 9, so the tag moves back to 16.5.
    EXPECT_NEAR(rect.anchoredPosition().x, 6 + 3 + 1 + 6.5f, 1e-4);
}

TEST_F(TextHelpersTest, ACurvedTextsArcFollowsItsLength) {
    // Five characters 10 wide: glyph widths 50.
    RichText& t = Laid("abcde", 50.0f / 3, false);
    auto& curve = t.object().AddComponent<CurvedText>();
    curve.radius = 20;
    auto& fit = t.object().AddComponent<CircledTextResponsivity>();
    t.object().SetActive(true);
    Step();
    EXPECT_NEAR(curve.arcDegrees, 58, 1e-3);
    EXPECT_TRUE(Logged("25 VK 50"));
    StepSeconds(0.15f);
    // After the delay the arc is scaled by 38.9 / radius: 58 x 1.945 = 112.81.
    EXPECT_NEAR(curve.arcDegrees, 58 * 38.9f / 20, 1e-3);
    EXPECT_EQ(curve.rebuilds, 1);
    // After a language change, again 0.1 s later; a zero radius leaves the arc alone.
    curve.radius = 0;
    LocalizationLoader::UpdateLocalization();
    StepSeconds(0.15f);
    EXPECT_EQ(curve.rebuilds, 1);
    EXPECT_TRUE(std::isfinite(curve.arcDegrees));
    (void)fit;
}

TEST_F(TextHelpersTest, EnglishOnlyObjectsHideInOtherLanguagesWhenTheyStart) {
    const struct {
        const char* code;
        // The last case shows that the code is compared without regard to case.
        bool shown;
    } cases[] = {{"eng", true}, {"rus", false}, {"ENG", true}};
    for (const auto& c : cases) {
        SetLanguage(c.code);
        // A new object for each case, because the language is looked at when the object starts.
        auto& o = SceneObject::Create("EnglishSign");
        o.AddComponent<OnlyForEnglish>();
        Step();
        EXPECT_EQ(o.activeSelf(), c.shown) << c.code;
        // Switches to a language that would call for the opposite, to show that the object keeps
        // its first decision.
        SetLanguage(c.shown ? "fre" : "eng");
        LocalizationLoader::UpdateLocalization();
        Step();
        EXPECT_EQ(o.activeSelf(), c.shown) << c.code; // later changes do nothing
    }
    EXPECT_TRUE(Logged("rus ,, "));
}

TEST_F(TextHelpersTest, BorderAndSortingOrderAreApplied) {
    RichText& t = Laid("x", 10, false);
    t.object().AddComponent<TextBorder>().color = Color::green();
    t.object().AddComponent<Text3dSort>().sort = 7;
    t.object().SetActive(true);
    Step();
    EXPECT_EQ(t.object().GetComponent<TextMaterial>()->fontMaterial.outlineColor, Color::green());
    EXPECT_EQ(t.sortingOrder, 7);
}

// What the helpers and the localised element set is what the screen shows.
class DrawnTextTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        // A skip in SetUp leaves it at once and the test body does not run either, so the canvas
        // may stay null.
        if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
            GTEST_SKIP() << "no DejaVu font installed";
        Screen::SetSize(320, 180);
        auto& cam = SceneObject::Create("Main Camera");
        cam.transform().SetLocalPosition({0, 0, -10});
        // The grey is 204 in each channel and passes none of the colour tests below, so the
        // background is not counted.
        cam.AddComponent<Camera>().backgroundColor = Color(0.8f, 0.8f, 0.8f, 1);
        canvas = &SceneObject::Create("Canvas").AddComponent<Canvas>();
        Graphics::Get();
    }
    // A white label mid-screen, inactive until the test has authored it.
    RichText& Label(const std::string& s) {
        auto& o = SceneObject::Create("Label", &canvas->transform());
        o.SetActive(false);
        o.AddComponent<RectTransform>();
        auto& t = o.AddComponent<RichText>();
        t.text = s;
        t.fontSize = 40;
        t.color = Color::white();
        return t;
    }
    // Reads the screen back at each call, so it sees the last drawn frame. The columns run from
    // fromX up to but not including toX, and toX must not exceed the width of 320.
    int Count(bool (*test)(Color32), int fromX = 0, int toX = 320) {
        Texture shot = Graphics::Get().ReadPixels();
        int n = 0;
        for (int y = 0; y < shot->height(); ++y)
            for (int x = fromX; x < toX; ++x)
                n += test(shot->GetPixel(x, y));
        return n;
    }
    Canvas* canvas = nullptr;
};

TEST_F(DrawnTextTest, ColouredWordsShowInTheirColours) {
    RichText& t = Label("Bus Car");
    auto& c = t.object().AddComponent<ColorizeTextWord>();
    c.colors = {Color::red(), Color::blue()};
    t.object().SetActive(true);
    Step(2);
    // The limits are loose because the edges of glyphs are blended with the background.
    auto red = [](Color32 p) { return p.r > 180 && p.g < 60 && p.b < 60; };
    auto blue = [](Color32 p) { return p.b > 180 && p.r < 60 && p.g < 60; };
    EXPECT_GT(Count(red, 0, 160), 100);
    EXPECT_GT(Count(blue, 160, 320), 100);
    // The label is centred on column 160, so each word keeps to its half and neither colour may
    // turn up in the other.
    EXPECT_EQ(Count(red, 160, 320) + Count(blue, 0, 160), 0);
}

TEST_F(DrawnTextTest, LocalisedTextsShowTheirOutlineAndUnderlay) {
    Manager();
    // Near the default outline colour (5, 10, 41), and the authored green underlay.
    auto navy = [](Color32 p) { return p.r < 40 && p.g < 45 && p.b > 20 && p.b < 90; };
    auto green = [](Color32 p) { return p.g > 150 && p.r < 60 && p.b < 60; };
    RichText& plain = Label("Taxi");
    auto& e = plain.object().AddComponent<LocalizationElement>();
    e.otline = false;
    plain.object().SetActive(true);
    Step();
    // The baseline: white letters on grey have no dark pixels of their own, so the ones counted
    // later come from the outline.
    EXPECT_EQ(Count(navy), 0);

    // Hidden so that the two labels do not overlap in the next picture.
    plain.object().SetActive(false);
    RichText& t = Label("Taxi");
    auto& look = t.object().AddComponent<LocalizationElement>();
    look.enableUnderlay = true;
    look.overlayColor = Color::green();
    t.object().SetActive(true);
    Step();
    EXPECT_GT(Count(navy), 60);
    EXPECT_GT(Count(green), 30);
}

} // namespace
