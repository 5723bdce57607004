/*
 * Starts the app from its first scene and checks the game names in the carousel against the
 * project's own tables. One test follows a first run, where the system language becomes the stored
 * code, and then switches languages under the living labels. The other goes through the list of
 * codes and asks the loader for the name of each carousel scene. The system language has to be set
 * before scene 0 loads, because the first query stores its choice.
 */
#include <gtest/gtest.h>

#include <variant>

#include "localisation/AutioSizing.h"
#include "localisation/LocalizationLoader.h"
#include "platform/services/System.h"
#include "shell/GameNames.h"
#include "tests/shell/ShellFixture.h"

using namespace host;

namespace {

// The whole app from the splash, with the project's own translation tables.
class ShellLanguageTest : public shelltest::ShellTest {
protected:
    // Carousel items are named by number and hold their text in a child called "Ignore". Gives
    // null if the item, the child or the text is absent.
    RichText* Label(const std::string& itemName) {
        SceneObject* item = FindObject(itemName);
        if (!item) return nullptr;
        Transform* label = item->transform().FindChild("Ignore");
        return label ? label->object().GetComponent<RichText>() : nullptr;
    }
    std::string LanguageProperty() const {
        std::string last;
        // Properties are kept in the order they were set, so the last match is the current value;
        // the result is empty if none was set.
        for (auto& [name, value] : analytics->userProperties)
            if (name == "language") last = std::get<std::string>(value);
        return last;
    }
};

TEST_F(ShellLanguageTest, TheFirstRunMenuShowsTheGameNamesInTheSystemLanguage) {
    System::Get().systemLanguage = System::LanguageFromLocale("ru_RU.UTF-8");
    host().scenes().Load(0);
    // The carousel does not exist until the menu is up, so the pointer is tested before its flag
    // is read.
    ASSERT_TRUE(StepUntil([&] { return Carousel() && Carousel()->start; }, Frames{600}));
    EXPECT_EQ(settings().GetString("AppLanguage"), "rus");
    EXPECT_EQ(LanguageProperty(), "rus");
    ASSERT_NE(Label("2"), nullptr);
    EXPECT_EQ(Label("2")->text, "Скорая");
    EXPECT_EQ(Label("28")->text, "Фиолетовый самосвал");
    // The short names share one size; a long one keeps its own, smaller one.
    EXPECT_FLOAT_EQ(Label("5")->fontSize, Label("3")->fontSize);
    EXPECT_LT(Label("28")->fontSize, Label("5")->fontSize);

    // A change of language re-applies every name at once.
    settings().SetString("AppLanguage", "spa");
    LocalizationLoader::UpdateLocalization();
    EXPECT_EQ(Label("2")->text, "Ambulancia");
    settings().SetString("AppLanguage", "eng");
    LocalizationLoader::UpdateLocalization();
    EXPECT_EQ(Label("2")->text, "Ambulance");
}

TEST_F(ShellLanguageTest, EveryLanguageOfTheListHasEveryGameName) {
    host().scenes().Load(0);
    Step();
    auto codes = LocalizationLoader::LocalizationNameSave();
    ASSERT_EQ(codes.size(), 10u);
    EXPECT_EQ(codes.front(), "eng");
    for (const auto& code : codes) {
        // English loads no table and accepts any key, so checking it would prove nothing.
        if (code == "eng") continue;
        settings().SetString("AppLanguage", code);
        LocalizationLoader::UpdateLocalization();
        for (int scene : content::shell::CarouselScenes()) {
            std::string shown;
            // The result is false when the loader falls back to the English text, so a name that a
            // table lacks fails here, with its code and scene in the message.
            EXPECT_TRUE(LocalizationLoader::GetAmp(GameNames::GetGame(scene), shown)) << code << " " << scene;
        }
    }
}

} // namespace
