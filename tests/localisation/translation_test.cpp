/*
 * Checks how an English text becomes a key, how a table is read and asked, and how the language is
 * chosen and kept. Tables are written as files, the code is stored in the settings, and
 * UpdateLocalization loads the table before a lookup with GetAmp. A lookup that finds nothing
 * still gives the English text, so wrong codes and broken files show as untranslated texts and not
 * as failures. The last test covers the cleaning of an exported sheet and needs no table.
 */
#include <gtest/gtest.h>

#include "tests/localisation/LocalisationFixture.h"

using namespace host;
using loctest::LocalisationTest;

namespace {

// Needs no fixture, since the key depends on the text alone.
TEST(ValueKey, NormalisesAndCutsTheEnglishText) {
    // Traced: "Ice-Cream" loses its dash and then its last letter, icecream to icecrea. "Dump
    // Truck Purpule" has 16 letters without its blanks, so the limit of ten decides instead.
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"Play", "pla"}, // the last character of a short text is never part of it
        {"Plan", "pla"}, // so these two share a key
        {"A", ""},       // one character: no key
        {"", ""},
        {" - ", ""},
        {"a|b,c+d-e f", "abcde"},             // blanks and "|-+," removed first
        {"Dump Truck Purpule", "dumptruckp"}, // at most ten characters
        {"Ice-Cream", "icecrea"},
        {"ÉCOLE Привет", "écoleприве"}, // whole code points, lower-cased
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationLoader::ValueKey(c.text), c.key) << c.text;
}

TEST_F(LocalisationTest, TheTableAnswersWithFirstPairsCommasAndEnglishFallback) {
    // A comma ends a cell, so a comma inside a translation is written as a bar. "A" has no key and
    // "Lone" has no translation, so neither is stored.
    WriteAsset("Lang/fre", "Play,Jouer/nPlan,Planifier/nHello there,Salut|toi/nPrice,$(5)/nA,B/nLone");
    SetLanguage("fre");
    LocalizationLoader::UpdateLocalization();
    const struct {
        const char* english;
        const char* shown;
        bool found;
    } cases[] = {
        {"Play", "Jouer", true},
        {"Plan", "Jouer", true}, // the key "pla" belongs to the first pair
        {"Hello there", "Salut,toi", true},
        {"Price", "$ (5)", true},
        {"A", "A", false}, // too short to have a key
        {"Lone", "Lone", false},
        {"Missing", "Missing", false},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The output is filled in either way; the result tells whether it is a translation or the
        // English text.
        EXPECT_EQ(LocalizationLoader::GetAmp(c.english, shown), c.found) << c.english;
        EXPECT_EQ(shown, c.shown) << c.english;
    }
    EXPECT_TRUE(Logged("Braked"));
    // Play, Hello there and Price. Plan has the same key as Play, and the first pair is kept.
    EXPECT_EQ(LocalizationLoader::values().size(), 3u);
}

TEST_F(LocalisationTest, EnglishLoadsNoTableAndReturnsEveryKeyUnchanged) {
    // A wrong translation on purpose: if the English table were read, the checks below would find
    // a pair.
    WriteAsset("Lang/eng", "Play,Wrong");
    for (const char* code : {"eng", "Eng"}) {
        SetLanguage(code);
        LocalizationLoader::UpdateLocalization();
        EXPECT_TRUE(LocalizationLoader::values().empty()) << code;
    }
    SetLanguage("eng");
    std::string shown;
    // A table entry would have its bar turned into a comma and a blank put before the bracket;
    // English text passes through untouched.
    EXPECT_TRUE(LocalizationLoader::GetAmp("a|b $(x)", shown));
    EXPECT_EQ(shown, "a|b $(x)");
}

TEST_F(LocalisationTest, TheFirstQueryChoosesTheLanguageFromTheSystemAndKeepsIt) {
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {{"es_ES.UTF-8", "spa"}, {"pt_BR.UTF-8", "eng"}, {"ru_RU", "rus"}, {"", "eng"}};
    for (const auto& c : cases) {
        // Makes each case a first run, because a stored code would be used instead of the system
        // language.
        settings().DeleteKey("AppLanguage");
        System::Get().systemLanguage = System::LanguageFromLocale(c.locale);
        EXPECT_EQ(LocalizationManager::GetLeng(), c.code) << c.locale;
        EXPECT_EQ(settings().GetString("AppLanguage"), c.code) << c.locale;
        // Later system changes leave the stored choice alone.
        System::Get().systemLanguage = "tur";
        EXPECT_EQ(LocalizationManager::GetLeng(), c.code) << c.locale;
    }
}

TEST_F(LocalisationTest, UnknownMissingOrDamagedTablesLeaveTheTextsInEnglish) {
    // "Train" has no comma and is logged without adding a pair, which leaves the two pairs
    // expected for ger.
    WriteAsset("Lang/ger", "\xff\xfe\x01,\x80/nPlay,Spiel\xc3/nTrain");
    const struct {
        const char* code;
        const char* logged;
        std::size_t pairs;
    } cases[] = {
        {"xyz", "no translation table for \"xyz\"", 0},
        {"../names", "refused", 0},
        {"dut", "no translation table for \"dut\"", 0},
        {"ger", "Braked", 2}, // damaged bytes are kept as they are; nothing crashes
    };
    auto& manager = Manager();
    for (const auto& c : cases) {
        SetLanguage(c.code);
        LocalizationLoader::UpdateLocalization();
        EXPECT_TRUE(Logged(c.logged)) << c.code;
        EXPECT_EQ(LocalizationLoader::values().size(), c.pairs) << c.code;
        std::string shown;
        EXPECT_FALSE(LocalizationLoader::GetAmp("Ambulance", shown));
        EXPECT_EQ(shown, "Ambulance");
        // None of these codes has a font entry, so the default font is used.
        EXPECT_EQ(manager.GetComponent<LocalizationManager>()->GetFont().fontAsset, "DefaultAsset");
    }
}

TEST_F(LocalisationTest, OnlyTheFirstManagerStaysAndItChoosesTheLanguageAtOnce) {
    System::Get().systemLanguage = "kor";
    auto& first = Manager();
    // No query was made here: creating the manager is enough to store the choice.
    EXPECT_EQ(settings().GetString("AppLanguage"), "kor");
    // Held as a Ref, which turns empty when the object is destroyed; a plain reference could not
    // be tested afterwards.
    Ref<SceneObject> second = Manager();
    Step();
    EXPECT_TRUE(first.Alive());
    EXPECT_FALSE(second);
    EXPECT_EQ(LocalizationManager::localizationManager().get(), first.GetComponent<LocalizationManager>());
    SetLanguage("rus");
    // The font follows the stored code directly, without a call to UpdateLocalization.
    EXPECT_EQ(LocalizationManager::localizationManager()->GetFont().fontAsset, "CyrAsset");
}

TEST_F(LocalisationTest, CleaningAnExportGivesOneLineOfCells) {
    // Line ends become commas and runs of commas shrink to one. Quotes are dropped without
    // shielding the comma inside them, so "Hi, you" ends up as two cells.
    const struct {
        const char* exportText;
        const char* cleaned;
    } cases[] = {
        {"Play,Jouer\nPlan,Plan\n", "Play,Jouer,Plan,Plan"},
        {"\"Hi, you\",Salut\r\n", "Hi, you,Salut,"}, // only a last line end is dropped
        {"a,,b", "a,b"},
        {"a,\"\",b", "a,,b"}, // a dropped quote keeps the run apart
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationLoader::Clean(c.exportText), c.cleaned) << c.exportText;
}

} // namespace
