#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/gifts/GiftsContent.h"
#include "platform/core/Host.h"
#include "progression/GiftsManager.h"
#include "shell/ScreenScroll.h"
#include "tests/support/HostFixture.h"

namespace {

using Names = std::vector<std::string>;

// A catalogue of the test's own, its figures registered, and an empty scene.
class GiftsCatalogueTest : public vroomtest::OwnAssetsTest {
protected:
    void SetUp() override {
        OwnAssetsTest::SetUp();
        std::filesystem::create_directories(assetFolder() / "Gifts");
        OpenEmptyScene(1, "Test");
        Step();
    }
    void Catalogue(const std::string& text) {
        std::ofstream(assetFolder() / "Gifts" / "names", std::ios::binary) << text;
        content::InstallGifts(host());
    }
    static void Store(const std::string& json) { GiftsManager::jsonString(json); }
    // The name of the figure a menu show placed.
    static std::string Shown(host::SceneObject* gift) {
        auto* m = gift ? gift->GetComponent<GiftsManager>() : nullptr;
        auto* place = m ? m->GiftSpawnPlace() : nullptr;
        return place && place->childCount() > 0 ? place->GetChild(0)->object().name : "";
    }
    static void Close(host::SceneObject* gift) { gift->GetComponent<GiftsManager>()->closeGiftScreen(); }
};

TEST_F(GiftsCatalogueTest, CandidatesFollowTheStoredList) {
    Catalogue("A,B,A");
    struct Case {
        std::string stored;
        Names candidates;
        std::size_t received;
    };
    const Case cases[] = {
        {"", {"A", "B", "A"}, 0}, // nothing stored: the whole catalogue
        {R"({"data":["A"]})", {"B"}, 1},
        {R"({"data":["B","B","Z"]})", {"A"}, 3},       // repeats and unknown names are harmless
        {R"({"data":["A","B"]})", {"A", "B", "A"}, 2}, // all received: all again
        {"{not json", {"A", "B"}, 0},                  // unreadable text reads as nothing received
    };
    for (const auto& c : cases) {
        Store(c.stored);
        EXPECT_TRUE(GiftsManager::HasAvailableGift()) << c.stored;
        EXPECT_EQ(GiftsManager::currentUsedNames(), c.candidates) << c.stored;
        EXPECT_EQ(GiftsManager::unlockedGifts().size(), c.received) << c.stored;
    }
}

TEST_F(GiftsCatalogueTest, StrayCommasNameNoGift) {
    Catalogue("A,,B,");
    EXPECT_TRUE(GiftsManager::HasAvailableGift());
    EXPECT_EQ(GiftsManager::names(), (Names{"A", "B"}));
}

TEST_F(GiftsCatalogueTest, AnEmptyCatalogueHasNoGift) {
    Catalogue("");
    EXPECT_FALSE(GiftsManager::HasAvailableGift());
    EXPECT_EQ(GiftsManager::ChooseGift(""), "");
}

// With nothing to place, a show still ends, so the menu and the road are not left waiting.
TEST_F(GiftsCatalogueTest, AShowWithNoGiftToPlaceEndsAtOnce) {
    Catalogue("");
    ScreenScroll::menuActive() = true;
    int done = 0;
    ASSERT_NE(GiftsManager::ShowGift("", nullptr, [&] { ++done; }), nullptr);
    EXPECT_FALSE(ScreenScroll::menuActive());
    Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(GiftsManager::inProcess());
    EXPECT_TRUE(ScreenScroll::menuActive());
    ASSERT_NE(GiftsManager::ShowGiftInGame(nullptr, {0, 0, 0}, "", "Prize", nullptr, [&] { ++done; }),
              nullptr);
    Step(2);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(GiftsManager::inProcess());
}

TEST_F(GiftsCatalogueTest, APreloadWinsOverTheDrawAndSurvivesAReplay) {
    Catalogue("A,B,C,D");
    GiftsManager::SpawnGiftAsync();
    const std::string pending = GiftsManager::currentGiftName();
    ASSERT_FALSE(pending.empty());
    ASSERT_TRUE(GiftsManager::savedGift());

    // A replay with a name shows that gift, drops the template but keeps the pending name.
    const std::string replay = pending == "A" ? "B" : "A";
    host::SceneObject* gift = GiftsManager::ShowGift(replay, nullptr, nullptr);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(Shown(gift), replay);
    EXPECT_FALSE(GiftsManager::savedGift());
    EXPECT_EQ(GiftsManager::currentGiftName(), pending);
    Close(gift);
    EXPECT_EQ(GiftsManager::jsonString(), R"({"data":[")" + replay + R"("]})");

    // The next nameless show is the pending gift, and the name is used up.
    gift = GiftsManager::ShowGift("", nullptr, nullptr);
    EXPECT_EQ(Shown(gift), pending);
    EXPECT_TRUE(GiftsManager::currentGiftName().empty());
    Close(gift);
    EXPECT_EQ(GiftsManager::jsonString(), R"({"data":[")" + replay + R"(",")" + pending + R"("]})");
}

TEST_F(GiftsCatalogueTest, OneShowAtATimeAndTheReceivedGiftIsSavedBeforeTheCompletion) {
    Catalogue("A");
    bool beforeRan = false, doneRan = false;
    GiftsManager* road = GiftsManager::ShowGiftInGame(nullptr, {0, 0, 0}, "ignored", "Prize", nullptr, [&] {
        // A completion that checks gifts at once must still find the gift just shown.
        doneRan = true;
        GiftsManager::HasAvailableGift();
        EXPECT_EQ(GiftsManager::unlockedGifts(), Names{"A"});
    });
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(GiftsManager::ShowGift(
                  "", [&] { beforeRan = true; }, nullptr),
              nullptr);
    EXPECT_FALSE(beforeRan);

    road->closeGiftScreen();
    EXPECT_TRUE(doneRan);
    EXPECT_FALSE(GiftsManager::inProcess());
    EXPECT_EQ(GiftsManager::jsonString(), R"({"data":["A"]})");

    // A show cut short: the back button's reset lets the next one start.
    ASSERT_NE(GiftsManager::ShowGift("", nullptr, nullptr), nullptr);
    EXPECT_FALSE(ScreenScroll::menuActive());
    GiftsManager::ResetProcess();
    EXPECT_NE(GiftsManager::ShowGift("", nullptr, nullptr), nullptr);
}

} // namespace
