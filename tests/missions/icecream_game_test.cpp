// The ice-cream van's shipped scene, played through taps on its bar and its counter.
#include <gtest/gtest.h>

#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "missions/icecream/CarController.h"
#include "missions/icecream/IceCreamConsole.h"
#include "missions/icecream/IceCreamMarket.h"
#include "platform/core/Host.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/GameNames.h"
#include "tests/missions/VehicleGameFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/MainTab.h"

namespace {

// Loads scene 4 and plays it through screen and world taps, reading the outcome from the van, its
// market, the garage and the wash station. The helpers look these objects up again on each call
// instead of caching them, so a test sees the scene's present state. SetUp must have waited for
// the van, garage and station before a test calls the helpers that dereference them.
class IceCreamGameTest : public missiontest::VehicleGameTest {
protected:
    void SetUp() override {
        VehicleGameTest::SetUp();
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(4), 1); // the car puzzle is solved
        Open(4);
        // All three lookups can return null while the scene comes up, so this wait has to pass
        // before the next one dereferences the garage and the station.
        ASSERT_TRUE(StepUntil(
            [this] { return Van() && Van()->object().activeInHierarchy() && Garage() && Station(); }));
        ASSERT_TRUE(StepUntil([this] { return Garage()->ready() && Station()->cameraFollow; }));
        StepSeconds(1);
    }

    // Null when there is no scene runner, or when the car it drives is not an ice-cream van.
    IceCream::CarController* Van() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? dynamic_cast<IceCream::CarController*>(runner->carController()) : nullptr;
    }
    // Needs a van with its market set; nothing here checks for null.
    IceCream::IceCreamMarket& Market() const { return *Van()->iceCreamMarket; }
    // Templates are skipped, so the result is the garage that lives in the scene, or null if there
    // is none.
    static CarTuning* Garage() {
        for (auto* g : host::FindComponents<CarTuning>())
            if (!g->object().IsTemplate()) return g;
        return nullptr;
    }
    static SpreyController* Station() {
        for (auto* s : host::FindComponents<SpreyController>())
            if (!s->object().IsTemplate()) return s;
        return nullptr;
    }
    // Returns the first button of this type that is active together with its parents, so a hidden
    // bar gives null.
    static host::SceneObject* Face(ControllButtonType type) {
        for (auto* b : host::FindComponents<ControllButton>(true))
            if (b->controllButtonType == type && b->object().activeInHierarchy()) return &b->object();
        return nullptr;
    }
    // Asks the garage whether it holds a car, while the van's own InGarage flag is checked
    // separately.
    bool InGarage() const { return Garage()->carDesing && Garage()->carDesing->car; }
    ::testing::AssertionResult DrivesOn() {
        // The van must gain at least one unit in 1.5 s: starting from x 10, it fails below 11. A
        // hidden van or one still flagged as in the garage fails however far it moved.
        const float x0 = Van()->transform().position().x;
        StepSeconds(1.5f);
        if (Van()->InGarage || !Van()->object().activeInHierarchy() ||
            Van()->transform().position().x < x0 + 1)
            return ::testing::AssertionFailure() << "the van does not drive on";
        return ::testing::AssertionSuccess();
    }
    // Wash and Tuning tapped where the bar shows (or showed) them: neither takes the van.
    void TapWashAndTuning(host::Vector2 wash, host::Vector2 tuning) {
        Tap(wash);
        StepSeconds(0.3f);
        Tap(tuning);
        StepSeconds(0.3f);
        EXPECT_FALSE(Station()->car) << "the wash took a van at work";
        EXPECT_FALSE(InGarage()) << "the garage took a van at work";
        EXPECT_FALSE(Van()->InGarage);
    }
};

// At the counter, from the stop to the choices, the bar's Wash and Tuning take nothing: the
// customer is still served, and both work again once the van drives on.
TEST_F(IceCreamGameTest, WashAndTuningWaitWhileTheCounterIsOpenAndWorkOnceTheVanDrives) {
    host::SceneObject* wash = Face(ControllButtonType::Wash);
    host::SceneObject* tuning = Face(ControllButtonType::Tuning);
    host::SceneObject* order = Face(ControllButtonType::Action);
    ASSERT_TRUE(wash && tuning && order) << "the bar shows Passenger, Wash and Tuning";
    // Both points are taken while the bar shows, because the later taps must land on the same
    // spots after it has hidden.
    const host::Vector2 washAt = host::UiSystem::ScreenPointOf(*wash);
    const host::Vector2 tuningAt = host::UiSystem::ScreenPointOf(*tuning);

    TapUi(*order);
    ASSERT_TRUE(StepUntil([&] { return Market().inMarket; }, Seconds{20}))
        << "the van never reaches a customer";
    // Kept to prove later that the same customer is still at the counter after the stray taps.
    host::Ref<host::Transform> customer = Market().correntCharecter;
    ASSERT_TRUE(wash->activeInHierarchy()) << "the bar still shows while the counter opens";
    // The second tap comes about 0.3 s after the first, still inside the half second before the
    // counter shows.
    TapWashAndTuning(washAt, tuningAt); // the opening delay

    ASSERT_TRUE(StepUntil([&] { return Market().choicesOpen(); }, Seconds{3}));
    EXPECT_FALSE(wash->activeInHierarchy()) << "the bar hides at the counter";
    TapWashAndTuning(washAt, tuningAt); // the choices open, the bar hidden
    EXPECT_TRUE(Market().choicesOpen());
    EXPECT_EQ(Market().correntCharecter.get(), customer.get());

    const IceCream::ConsoleParts& console = Market().console();
    const host::Sprite wanted = console.wanted->object().GetComponent<host::SpriteRenderer>()->sprite;
    host::Transform* right = nullptr;
    // The right choice is found by comparing each one with the wanted sprite, so the test relies
    // on no fixed position.
    for (const auto& choice : console.choices)
        if (choice && IceCream::IsRight(*choice, wanted)) right = choice.get();
    ASSERT_TRUE(right);
    TapWorld(right->position());
    // The market frees the customer before the closing ends, so both flags must clear before the
    // van counts as released.
    ASSERT_TRUE(StepUntil([&] { return !Market().inMarket && !Market().closingConsole; }, Seconds{3}));
    ASSERT_TRUE(DrivesOn());

    // The bar must come back with the very same button, which keeps the pointers taken at the
    // start usable below.
    ASSERT_EQ(Face(ControllButtonType::Wash), wash);
    TapUi(*wash);
    ASSERT_TRUE(StepUntil([] { return bool(Station()->car); }, Seconds{1}));
    StepSeconds(1);
    TapUi(Station()->backButton->object());
    ASSERT_TRUE(StepUntil([] { return !Station()->car; }, Seconds{3}));
    EXPECT_TRUE(DrivesOn());

    TapUi(*tuning);
    CarTuning& garage = *Garage();
    ASSERT_TRUE(StepUntil([&] { return InGarage(); }, Seconds{1}));
    // The garage must have settled with no tab open before back is tapped, so that the tap leaves
    // the garage.
    ASSERT_TRUE(StepUntil([&] { return garage.mainTab->currentTab() == nullptr && !garage.inProcess(); },
                          Seconds{1}));
    StepSeconds(0.5f);
    TapUi(garage.backButton->object());
    ASSERT_TRUE(StepUntil([&] { return !InGarage(); }, Seconds{1}));
    EXPECT_TRUE(DrivesOn());
}

} // namespace
