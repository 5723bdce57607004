/*
 * Drives the gifts grid, the replay of received gifts and the daily gift through the shipped main
 * menu, mostly by taps at the places where a player would touch. Each menu test first stores its
 * progress or its date and then opens the menu, because both decide what the menu does on opening.
 * The show, the grid and the carousel share static state: GiftsManager::inProcess() tells that a
 * show owns the screen, and ScreenScroll::menuActive() whether the carousel is on. The last test
 * needs no menu and builds grids directly from chosen numbers of templates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gifts/GiftsContent.h"
#include "platform/core/Host.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsManager.h"
#include "progression/GiftsMenu.h"
#include "progression/gifts/AnimationEventBehaviour.h"
#include "progression/gifts/GiftPresenter.h"
#include "shell/GeneralTransformManager.h"
#include "shell/SceneButton.h"
#include "shell/ScreenScroll.h"
#include "shell/SettingsMenuController.h"
#include "tests/support/HostFixture.h"

namespace {

using host::SceneObject;

// The shipped main menu (scene 1 of the app's table), with the registry of roots the splash
// leaves behind.
class GiftsMenuTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        stepLimit = Frames{1200};
        content::Install(host());
    }
    // Loads the menu and returns once the carousel has started and is active. The registry of
    // roots is reserved before the load, since MenuShown() later finds the menu's root through it.
    // Stored gifts and the date must be set before this call.
    void OpenMenu() {
        GeneralTransformManager::Reserve();
        Step();
        host().scenes().Load(1);
        ASSERT_TRUE(StepUntil([] {
            auto* s = Carousel();
            return s && s->start && s->isActive && ScreenScroll::menuActive();
        }));
    }
    static ScreenScroll* Carousel() { return host::FindComponent<ScreenScroll>(); }
    // The flag lets the search reach the grid while its object is inactive, which the checks after
    // the back button rely on.
    static GiftsMenu* Menu() { return host::FindComponent<GiftsMenu>(true); }
    static SettingsMenuController* Panel() { return host::FindComponent<SettingsMenuController>(); }
    void TapUi(host::Component* element) { Tap(host::UiSystem::ScreenPointOf(element->object())); }
    static bool MenuShown() {
        return GeneralTransformManager::instance()->TryFind("Menu")->object().activeSelf();
    }

    // The icons of the grid by name, and how many there are of each.
    static std::map<std::string, int> IconCounts() {
        // Empty slots are skipped. A count above one means that a rebuild of the grid left an old
        // icon behind.
        std::map<std::string, int> out;
        for (auto& row : Menu()->menuItems)
            for (auto& icon : row)
                if (icon) ++out[icon->object().name];
        return out;
    }
    // Returns null when the grid holds no icon of that name. Tests ask again after a replay
    // instead of keeping the pointer, so they see the icons the grid holds at that moment.
    static SceneObject* Icon(const std::string& name) {
        for (auto& row : Menu()->menuItems)
            for (auto& icon : row)
                if (icon && icon->object().name == name) return &icon->object();
        return nullptr;
    }
    static bool Tappable(SceneObject& icon) { return icon.GetComponent<SceneButton>() != nullptr; }
    // Both halves must hold: the "Lock" child is shown and the icon's own picture is switched off.
    static bool Locked(SceneObject& icon) {
        auto* lock = icon.transform().FindChild("Lock");
        return lock && lock->object().activeSelf() && !icon.GetComponent<host::SpriteRenderer>()->enabled();
    }
};

TEST_F(GiftsMenuTest, FromTheGiftsButtonToAReplayAndBackToAMenuThatLaunchesAGame) {
    // The presenter opens nothing when the stored day is not below today's. 366 is the highest day
    // of a year, so no daily show starts here on whatever date the test runs.
    host::settings().SetInt("Last_Played_Day_Of_Year", 366); // today's gift was given
    GiftsManager::jsonString(R"({"data":["Bear","Duck"]})");
    OpenMenu();
    SettingsMenuController& panel = *Panel();
    // Kept from before the grid opens, because closing it must restore the star button's earlier
    // state and not simply show it.
    const bool starShown = panel.starButton->object().activeSelf();

    TapUi(panel.giftButton.get());
    ASSERT_TRUE(Menu()->object().activeInHierarchy());
    EXPECT_FALSE(ScreenScroll::menuActive());
    EXPECT_FALSE(panel.giftButton->object().activeSelf());
    EXPECT_FALSE(panel.settingsButton->object().activeSelf());
    const std::vector<std::string> names = content::gifts::CatalogueNames();
    ASSERT_GE(names.size(), 4u);
    // The grid keeps only whole columns of four, so all names appear only while the catalogue's
    // size is a multiple of four. Ten names would give eight icons.
    ASSERT_EQ(IconCounts().size(), names.size());
    for (const std::string& name : names) {
        SceneObject& icon = *Icon(name);
        bool received = name == "Bear" || name == "Duck";
        EXPECT_EQ(Tappable(icon), received) << name;
        EXPECT_EQ(Locked(icon), !received) << name;
    }

    // A tap on a locked gift does nothing; one on a received gift replays its show over a
    // hidden menu, which ends by itself once the animation has run.
    TapWorld(Icon("Robot")->transform().position());
    EXPECT_FALSE(GiftsManager::inProcess());
    TapWorld(Icon("Bear")->transform().position());
    ASSERT_TRUE(GiftsManager::inProcess());
    EXPECT_FALSE(MenuShown());
    AnimationEventBehaviour* relay = host::FindComponent<AnimationEventBehaviour>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->object().name, "Bear");
    const float d = relay->duration();
    // Brackets the end of the show: it still runs 0.2 s before the animation's length, and the
    // next wait allows 0.5 s, so it has to end by about d + 0.3 s.
    StepSeconds(d - 0.2f);
    EXPECT_TRUE(GiftsManager::inProcess());
    ASSERT_TRUE(StepUntil([] { return !GiftsManager::inProcess(); }, Seconds{0.5f}));
    Step();
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(host::FindObject("Gift"), nullptr);
    // Every icon once, the replayed gift tappable again, and the menu still off.
    for (auto& [name, count] : IconCounts())
        EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(IconCounts().size(), names.size());
    EXPECT_TRUE(Tappable(*Icon("Bear")));
    EXPECT_FALSE(ScreenScroll::menuActive());

    TapUi(Menu()->backButton.get());
    EXPECT_FALSE(Menu()->object().activeSelf());
    EXPECT_TRUE(panel.giftButton->object().activeSelf());
    EXPECT_TRUE(panel.settingsButton->object().activeSelf());
    EXPECT_EQ(panel.starButton->object().activeSelf(), starShown);
    EXPECT_FALSE(ScreenScroll::menuActive()); // 0.2 s of real time later
    // 0.25 s covers the 0.2 s wait after which the carousel listens again.
    StepSeconds(0.25f);
    EXPECT_TRUE(ScreenScroll::menuActive());
    Tap(ScreenOf(
        Carousel()->scrollItems[Carousel()->GetIndex(Carousel()->currentIndex)].transform->position()));
    EXPECT_TRUE(Carousel()->launched());
}

TEST_F(GiftsMenuTest, AReplayRefusedWhileAnotherShowRunsLeavesTheIconsTappable) {
    host::settings().SetInt("Last_Played_Day_Of_Year", 366);
    GiftsManager::jsonString(R"({"data":["Star"]})");
    OpenMenu();
    TapUi(Panel()->giftButton.get());
    // Takes the single show slot, so the tap on Star below is refused. `opened` must then stay
    // false, as it turns true only when a replay really starts.
    SceneObject* other = GiftsManager::ShowGift("Train", nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    TapWorld(Icon("Star")->transform().position());
    EXPECT_FALSE(Menu()->opened);
    EXPECT_EQ(host::FindComponent<AnimationEventBehaviour>()->object().name, "Train");
    ASSERT_TRUE(StepUntil([] { return !GiftsManager::inProcess(); }, Seconds{10}));
    // The first show's object is removed by hand. Otherwise the search by type below could still
    // find Train's relay instead of Star's.
    host::Destroy(*other);
    Step();
    TapWorld(Icon("Star")->transform().position());
    EXPECT_TRUE(Menu()->opened);
    ASSERT_NE(host::FindComponent<AnimationEventBehaviour>(), nullptr);
    EXPECT_EQ(host::FindComponent<AnimationEventBehaviour>()->object().name, "Star");
}

// The daily gift of the shipped menu: once on a day, over the menu, which is usable after.
TEST_F(GiftsMenuTest, TheDailyGiftShowsOnceADayAndLeavesTheMenuUsable) {
    // Set before the menu opens, because its presenter compares this day with the stored one.
    // Nothing is stored here, so the gift is due.
    GiftPresenter::today() = [] { return 100; };
    OpenMenu();
    ASSERT_TRUE(StepUntil([] { return GiftsManager::inProcess(); }, Seconds{5}));
    EXPECT_NE(host().scenes().Find("Gift"), nullptr);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(host::settings().GetInt("Last_Played_Day_Of_Year", -1), 100);
    // The corner buttons are out of sight and reach while the show owns the screen.
    Step();
    // The canvas above the button is what goes off, so the button's own active flag would not show
    // the change. The tap that follows proves that the hidden button is also out of reach.
    EXPECT_FALSE(Panel()->giftButton->object().GetComponentInParent<host::Canvas>()->isActiveAndEnabled());
    TapUi(Panel()->giftButton.get());
    EXPECT_FALSE(Menu()->object().activeSelf());
    ASSERT_TRUE(StepUntil([] { return !GiftsManager::inProcess(); }, Seconds{6}));
    Step(3);
    EXPECT_EQ(host().scenes().Find("Gift"), nullptr);
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(ScreenScroll::menuActive());
    EXPECT_TRUE(Panel()->giftButton->object().GetComponentInParent<host::Canvas>()->isActiveAndEnabled());
    EXPECT_EQ(GiftsManager::unlockedGifts().size(), 1u);
    Tap(ScreenOf(
        Carousel()->scrollItems[Carousel()->GetIndex(Carousel()->currentIndex)].transform->position()));
    EXPECT_TRUE(Carousel()->launched());

    // The same day again: the menu opens without a show.
    host().scenes().Load(1);
    // A show that must not come cannot be waited for, so a fixed time passes before the checks.
    StepSeconds(4);
    EXPECT_FALSE(GiftsManager::inProcess());
    EXPECT_EQ(host().scenes().Find("Gift"), nullptr);
    EXPECT_EQ(GiftsManager::unlockedGifts().size(), 1u);
}

// The grid's layout from the number of icon templates: four rows, as many columns as fit
// whole, each row centred in the view.
TEST_F(GiftsMenuTest, TheGridTakesFourRowsOfWholeColumnsCentredInTheView) {
    OpenEmptyScene(50, "Stage");
    host::Camera& cam = AddMainCamera();
    Step();
    std::vector<std::string> names = content::gifts::CatalogueNames();
    struct Case {
        int templates;
        int icons;
    };
    // Columns are templates / 4 rounded down: 10 gives 2 columns and 8 icons, 12 gives 3 and 12, 4
    // gives 1 and 4, and 3 gives no column and so no icon.
    for (const Case& c : {Case{10, 8}, Case{12, 12}, Case{4, 4}, Case{3, 0}}) {
        SceneObject& o = SceneObject::Create("GiftsMenu");
        auto& menu = o.AddComponent<GiftsMenu>();
        for (int i = 0; i < c.templates; ++i) {
            // The index wraps round, so a case may ask for more templates than the catalogue has
            // names.
            SceneObject* t =
                host::assets().LoadTemplate(content::gifts::IconPath(names[std::size_t(i) % names.size()]));
            menu.items.emplace_back(*t->GetComponent<host::SpriteRenderer>());
        }
        menu.ShowMenu(true);
        int icons = 0;
        for (auto& row : menu.menuItems) {
            // A row without icons has no mean; with 3 templates the division below would be by
            // zero.
            if (row.empty()) continue;
            float sum = 0;
            for (auto& icon : row) {
                host::Vector3 p = icon->position();
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.templates;
                sum += p.x;
                ++icons;
            }
            // A centred row has its mean x at the camera's x, whatever the number of columns.
            EXPECT_NEAR(sum / float(row.size()), cam.transform().position().x, 1e-3f) << c.templates;
        }
        EXPECT_EQ(icons, c.icons) << c.templates;
        host::Destroy(o);
        Step();
    }
}

} // namespace
