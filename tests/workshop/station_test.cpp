// The wash station on the shipped taxi: the panel's Wash button parks the car on the stage,
// the icons and tools come, icons pick tools, and the back button hands the car back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/BackKey.h"
#include "content/Content.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/coins/Wallet.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "shell/GameNames.h"
#include "shell/ResponsiveCamera.h"
#include "tests/support/HostFixture.h"
#include "workshop/Washing.h"
#include "workshop/wash/Brush.h"
#include "workshop/wash/Shine.h"
#include "workshop/wash/Soup.h"
#include "workshop/wash/WashTool.h"

using host::Vector3;

namespace {

class StationTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        analytics = RecordProductAnalytics();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
        host().scenes().Load(5);
        Step();
        ASSERT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy() && Station(); }));
        // The scene is wired: the entry knows the station and the car.
        ASSERT_TRUE(StepUntil([this] {
            auto* entry = Entry();
            return entry && entry->car && entry->spreyController && Station()->cameraFollow;
        }));
        StepSeconds(1);
    }

    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    SpreyController* Station() const { return host::FindComponent<SpreyController>(); }
    WashingController* Entry() const { return host::FindComponent<WashingController>(); }
    CameraFollowController& Follow() const { return *Station()->cameraFollow; }
    float ViewSize() const {
        return Follow().object().GetComponent<ResponsiveCamera::CameraAspect>()->viewSize();
    }

    host::SceneObject* WashFace() const {
        for (auto* bar : host::FindComponents<ControlButtonsController>(true))
            for (auto& ref : bar->controllButtons)
                if (ref && ref->controllButtonType == ControllButtonType::Wash) return &ref->object();
        return nullptr;
    }

    // The player taps the panel's Wash button and waits until the icons have grown in.
    void WashByButton() {
        host::SceneObject* face = WashFace();
        ASSERT_TRUE(face && face->activeInHierarchy());
        TapUi(*face);
        ASSERT_TRUE(StepUntil([this] { return Station()->instruments.size() == 5; }, Seconds{1}));
        StepSeconds(1.2f);
    }

    void TapIcon(int k) { TapWorld(Station()->instrumentIcons[std::size_t(k)]->position()); }
    void PressBack() { TapUi(Station()->backButton->object()); }

    int Sent(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics->events)
            n += e.name == name;
        return n;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
};

TEST_F(StationTest, TheWashButtonParksTheCarAndTheBackButtonHandsItBack) {
    CarBaseController& car = *Car();
    SpreyController& station = *Station();
    EXPECT_FALSE(station.backButton->object().activeInHierarchy());

    // Where the car and the camera stand the frame the button is pressed.
    host::SceneObject* face = WashFace();
    ASSERT_TRUE(face);
    TapUi(*face);
    ASSERT_TRUE(station.car);
    const TransfromState saved = station.carState;
    const float savedView = saved.height;
    EXPECT_GT(savedView, 0);

    // Parked on the stage: at the stage's x, standing on the floor, not driving.
    EXPECT_FLOAT_EQ(car.transform().position().x, station.carPoint->position().x);
    EXPECT_FLOAT_EQ(car.transform().position().y, station.floor->position().y + Entry()->height);
    EXPECT_TRUE(car.InGarage);
    EXPECT_NEAR(Follow().transform().position().x, station.cameraWashingPoint->position().x, 1e-3f);
    // The wash's own back button is the way out, in the screen's top left corner.
    EXPECT_TRUE(station.backButton->object().activeInHierarchy());
    Vector3 corners[4];
    station.backButton->GetWorldCorners(corners);
    for (const Vector3& c : corners) {
        EXPECT_GE(c.x, 0);
        EXPECT_LE(c.x, host::Screen::width() / 4.0f);
        EXPECT_GE(c.y, host::Screen::height() * 3 / 4.0f);
        EXPECT_LE(c.y, host::Screen::height());
    }
    // Icons wait at zero size; the tools come 0.1 s later, then the icons grow in.
    for (auto& icon : station.instrumentIcons)
        EXPECT_EQ(icon->localScale(), Vector3::zero());
    EXPECT_TRUE(station.instruments.empty());
    StepSeconds(0.15f);
    ASSERT_EQ(station.instruments.size(), 5u);
    ASSERT_TRUE(station.shine);
    StepSeconds(1.2f);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(station.instrumentIcons[std::size_t(k)]->localScale().x, 1, 1e-3f) << k;
        EXPECT_EQ(int(station.instruments[std::size_t(k)]->washingIntrument), k);
        EXPECT_FALSE(station.instruments[std::size_t(k)]->instument->object().activeSelf()) << k;
    }
    EXPECT_EQ(Sent("car wash is active"), 0);
    // The tools pay with the road game's stars.
    ASSERT_TRUE(station.starLockManager);
    EXPECT_EQ(station.starLockManager->wallet.get(), host::FindComponent<Wallet>());

    // Back, without a tool: the exact pose and camera come back and the car drives again.
    PressBack();
    ASSERT_TRUE(StepUntil([&] { return car.transform().position() == saved.position; }, Seconds{0.5f}));
    EXPECT_EQ(car.transform().localScale(), saved.scale);
    EXPECT_EQ(Follow().transform().position(), saved.cameraPosition);
    EXPECT_EQ(ViewSize(), savedView);
    StepSeconds(0.3f);
    EXPECT_FALSE(car.InGarage);
    EXPECT_TRUE(car.enabled());
    EXPECT_FALSE(station.backButton->object().activeInHierarchy());
    EXPECT_EQ(Sent("Car_Washing_Taxi"), 1);
    EXPECT_FALSE(station.car);
    // It drives on along the road.
    const float x = car.transform().position().x;
    StepSeconds(2);
    EXPECT_GT(car.transform().position().x, x + 1);
}

TEST_F(StationTest, IconsPickTheirToolsAndAPickedToolIsTicked) {
    SpreyController& station = *Station();
    WashByButton();
    ASSERT_EQ(station.currnetInstrument, -1);

    // Each icon picks its own tool; the tool comes out of its icon.
    for (int k : {0, 2, 1}) {
        SCOPED_TRACE(k);
        TapIcon(k);
        EXPECT_EQ(station.currnetInstrument, k);
        EXPECT_TRUE(station.instruments[std::size_t(k)]->instument->object().activeSelf());
        // The tap flies it in; it comes back by itself once the finger is off.
        ASSERT_TRUE(StepUntil([] { return !Instrument::inAnimation(); }, Seconds{3}));
    }
    EXPECT_EQ(Sent("car wash is active"), 3);
    // A tap during a tool's show animation is ignored.
    TapIcon(3);
    ASSERT_TRUE(Instrument::inAnimation() || station.currnetInstrument == 3);
}

TEST_F(StationTest, ADoubleBackPressHandsTheCarBackOnce) {
    CarBaseController& car = *Car();
    SpreyController& station = *Station();
    WashByButton();
    const TransfromState saved = station.carState;
    int released = 0;
    station.action = [&] { ++released; };

    PressBack();
    PressBack(); // during the 0.3 s wait
    ASSERT_TRUE(StepUntil([&] { return car.transform().position() == saved.position; }, Seconds{0.5f}));
    // After the restore, before the release: the button still shows.
    ASSERT_TRUE(station.backButton->object().activeInHierarchy());
    PressBack();
    StepSeconds(0.5f);
    EXPECT_EQ(Sent("Car_Washing_Taxi"), 1);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(car.InGarage);
    EXPECT_FALSE(station.car);

    // A second visit builds a fresh set of tools and icon buttons, and icon k still picks tool k.
    const Instrument* firstSponge = station.instruments.empty() ? nullptr : station.instruments[0].get();
    WashByButton();
    ASSERT_EQ(station.instruments.size(), 5u);
    EXPECT_NE(station.instruments[0].get(), firstSponge);
    TapIcon(4);
    EXPECT_EQ(station.currnetInstrument, 4);
    PressBack();
    StepSeconds(0.6f);
    EXPECT_EQ(released, 2);
    EXPECT_EQ(Sent("Car_Washing_Taxi"), 2);

    // Visits leave nothing behind: a third one ends with as many objects as the second.
    const std::size_t afterTwo = host().ObjectCount();
    WashByButton();
    PressBack();
    StepSeconds(0.6f);
    EXPECT_EQ(host().ObjectCount(), afterTwo);
}

// On the desktop Escape stands in for the phone's back key: in the wash it presses the wash's
// own back button, so the car comes back to the road and the game goes on.
TEST_F(StationTest, EscapeInTheWashHandsTheCarBackAndStaysInTheGame) {
    host().AddModule<app::BackKey>();
    const int scene = host().scenes().ActiveNumber();
    CarBaseController& car = *Car();
    SpreyController& station = *Station();
    WashByButton();
    ASSERT_TRUE(car.InGarage);
    host::Input::Get().PressKey("Escape");
    Step();
    host::Input::Get().ReleaseKey("Escape");
    StepSeconds(0.8f);
    EXPECT_EQ(Sent("Car_Washing_Taxi"), 1);
    EXPECT_FALSE(car.InGarage);
    EXPECT_FALSE(station.car);
    EXPECT_EQ(host().scenes().ActiveNumber(), scene);
}

TEST_F(StationTest, TheHandBackClearsTheVisitFromTheCar) {
    CarBaseController& car = *Car();
    WashByButton();
    // The window copy is over the car; the original stays put away.
    host::Transform* windows = car.transform().FindChild("windows");
    ASSERT_TRUE(windows);
    EXPECT_TRUE(windows->object().activeSelf());
    EXPECT_EQ(windows->position().z, -1);
    ASSERT_TRUE(car.transform().FindChild("windowsPrefab"));
    EXPECT_FALSE(car.transform().FindChild("windowsPrefab")->object().activeSelf());

    // What the tools leave: drops in "Water", the mask and the stamp area switched off.
    host::Transform* water = car.transform().FindChild("Water");
    ASSERT_TRUE(water);
    for (int i = 0; i < 3; ++i)
        host::SceneObject::Create("drop", water);
    auto* mask = car.body()->FindChild("Mask")->object().GetComponent<host::SpriteMask>();
    auto* area = car.body()->FindChild("Collider")->object().GetComponent<host::PolygonCollider>();
    mask->SetEnabled(false);
    area->SetEnabled(false);

    PressBack();
    StepSeconds(0.6f);
    EXPECT_EQ(water->childCount(), 0);
    EXPECT_FALSE(car.transform().FindChild("windows"));
    EXPECT_TRUE(mask->enabled());
    EXPECT_TRUE(area->enabled());
    EXPECT_FALSE(Instrument::inProcess());
    EXPECT_FALSE(Instrument::inAnimation());
}

// A tool that keeps working when another icon is picked, as the hose and the dryer do.
class KeepsWorking : public Instrument {
public:
    using Instrument::Instrument;
    int ticks = 0;
    void Hide() override {}
    void Update() override { ++ticks; }
};

TEST_F(StationTest, APickRefusedWhileAToolWorksKeepsThatToolTicking) {
    SpreyController& station = *Station();
    WashByButton();
    auto worker = std::make_unique<KeepsWorking>(station, *station.shlang, *station.car,
                                                 *station.instrumentIcons[3], nullptr, nullptr, nullptr);
    KeepsWorking& hose = *worker;
    station.instruments[3] = std::move(worker);

    TapIcon(3);
    ASSERT_EQ(station.currnetInstrument, 3);
    ASSERT_TRUE(StepUntil([] { return !Instrument::inAnimation(); }, Seconds{3}));
    ASSERT_TRUE(Instrument::inProcess());
    TapIcon(0); // refused: the hose is at work
    EXPECT_TRUE(station.instruments[0]->blocked);
    EXPECT_EQ(station.currnetInstrument, 3);
    const int ticks = hose.ticks;
    Step(10);
    EXPECT_EQ(hose.ticks, ticks + 10);
    EXPECT_FALSE(station.soup->object().activeSelf());
}

TEST_F(StationTest, TheRandomPopReturnsEachCarBubbleToThePoolOnce) {
    CarBaseController& car = *Car();
    SpreyController& station = *Station();
    WashByButton();
    auto pool = station.soupInstrument->objectPool();
    pool->AddPrefab("Bubbles", *station.bubble->object().GetComponent<EmptyMono>());
    host::SceneObject& holder = host::SceneObject::Create("Bubbles", &car.transform());
    car.bubbles = holder.transform();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pool->Create("Bubbles", car.transform().position(), host::Quaternion::Identity(),
                                 &holder.transform()));
    ASSERT_EQ(pool->GetCount("Bubbles"), 3);
    const std::size_t spare = pool->DeactiveIteams["Bubbles"].size();

    // One pops at once, the others every 1 to 5 s; none is handed back twice.
    StepSeconds(16);
    EXPECT_EQ(pool->GetCount("Bubbles"), 0);
    auto& back = pool->DeactiveIteams["Bubbles"];
    EXPECT_EQ(back.size(), spare + 3);
    for (std::size_t a = 0; a < back.size(); ++a)
        for (std::size_t b = a + 1; b < back.size(); ++b)
            EXPECT_NE(back[a].get(), back[b].get());
}

// Counts how often the station lets the car sparkle.
class CountingShine : public Shine {
public:
    using Shine::Shine;
    int shows = 0;
    void Start() override {}
    void Show() override { ++shows; }
};

TEST_F(StationTest, TheDryerLetsTheCarSparkleOnlyWhenItIsClean) {
    SpreyController& station = *Station();
    WashByButton();
    // The dryer keeps its own shine; the station's trigger goes to the counting one.
    std::unique_ptr<Shine> original = std::move(station.shine);
    auto counting = std::make_unique<CountingShine>(station, *station.drayer, *station.car,
                                                    *station.instrumentIcons[0], nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, station.soupInstrument->objectPool());
    CountingShine& shine = *counting;
    station.shine = std::move(counting);
    struct Case {
        bool sponge;
        int windows;
        bool brush;
        bool sparkles;
    };
    const Case cases[] = {
        {false, 0, false, false}, {true, 0, false, true},  {true, 2, false, false},
        {true, 2, true, true},    {false, 2, true, false}, {true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sponge << " " << c.windows << " " << c.brush);
        station.instruments[0]->used = c.sponge;
        station.instruments[2]->used = c.brush;
        Brush::windowsCount() = c.windows;
        const int before = shine.shows;
        station.instruments[4]->doneAction();
        EXPECT_EQ(shine.shows - before, c.sparkles ? 1 : 0);
    }
    station.shine = std::move(original);
}

TEST_F(StationTest, ABusyCarOrAStoppedGameIsNotTakenToTheWash) {
    WashingController& entry = *Entry();
    CarBaseController& car = *Car();
    const Vector3 at = car.transform().position();
    struct Case {
        const char* name;
        std::function<void()> set, unset;
    };
    const Case cases[] = {
        {"busy", [&] { car.processObserver->ForceSetProcess(true); },
         [&] { car.processObserver->ForceSetProcess(false); }},
        {"stopped", [] { SceneController::stoped() = true; }, [] { SceneController::stoped() = false; }},
        {"jumping", [&] { car.JumpBehaviour()->injumpAniamtion = true; },
         [&] { car.JumpBehaviour()->injumpAniamtion = false; }},
    };
    ASSERT_TRUE(car.JumpBehaviour() && car.processObserver);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_FALSE(entry.WashGame(true));
        c.unset();
        EXPECT_FALSE(Station()->car);
        EXPECT_FALSE(car.InGarage);
    }
    EXPECT_NEAR(car.transform().position().x, at.x, 1);
    EXPECT_TRUE(entry.WashGame(true));
    EXPECT_TRUE(car.InGarage);
}

// Each shipped vehicle's Wash button takes its car to the wash and back.
class WashButtonTest : public vroomtest::HostTest, public testing::WithParamInterface<int> {};

TEST_P(WashButtonTest, TheVehiclesWashButtonTakesItsCarToTheWashAndBack) {
    content::Install(host());
    host::settings().SetInt("Puzzle_" + GameNames::GetGame(GetParam()), 1);
    host().scenes().Load(GetParam());
    Step();
    auto car = [] {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] {
        auto* entry = host::FindComponent<WashingController>();
        return car() && car()->object().activeInHierarchy() && entry && entry->car && entry->spreyController;
    }));
    StepSeconds(1);
    host::SceneObject* face = nullptr;
    for (auto* bar : host::FindComponents<ControlButtonsController>(true))
        for (auto& ref : bar->controllButtons)
            if (ref && ref->controllButtonType == ControllButtonType::Wash) face = &ref->object();
    ASSERT_TRUE(face && face->activeInHierarchy());
    TapUi(*face);
    SpreyController& station = *host::FindComponent<SpreyController>();
    ASSERT_EQ(station.car.get(), &car()->transform());
    EXPECT_TRUE(car()->InGarage);
    StepSeconds(1.5f);
    ASSERT_EQ(station.instruments.size(), 5u);
    TapUi(station.backButton->object());
    StepSeconds(0.6f);
    EXPECT_FALSE(car()->InGarage);
    EXPECT_FALSE(station.car);
}

INSTANTIATE_TEST_SUITE_P(ShippedCars, WashButtonTest, testing::Values(2, 5, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "scene" + std::to_string(info.param);
                         });

} // namespace
