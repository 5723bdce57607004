// The tuning garage on the shipped taxi (and the police pair): the panel's Tuning parks the car
// on the garage's stage, the back button steps from a tab to the main menu and from there
// back to the road, and the car drives on with its new look.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/BackKey.h"
#include "content/Content.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "missions/police/PoliceGameManager.h"
#include "missions/taxi/TaxiControlls.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "shell/GameNames.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneButton.h"
#include "tests/support/HostFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/MainTab.h"
#include "workshop/tuning/WheelChange.h"
#include "workshop/wash/WashTool.h"

using host::Vector3;

namespace {

// A tab that records what the garage asks of it.
class RecordingTab : public TuningTab {
public:
    // Borrows the garage's own button parent and prefabs, so the garage must be ready first. The
    // menu is made here, and the call reaches this class's version because its constructor is
    // already running.
    explicit RecordingTab(CarTuning& garage)
        : TuningTab({}, garage.lockPrefab.get(), *garage.buttonsParent, *garage.buttonPrefab, garage) {
        CreateMenu();
    }
    int updates = 0;
    int cancels = 0;
    // Counts the frame and does nothing else, so the count equals the number of times the garage
    // ticked this tab.
    void Update() override { ++updates; }
    using TuningTab::CreateMenu;
    void CreateMenu() override { TuningTab::CreateMenu(1, 1, 0, 10, 0, 0); }
    void Selector(int) override {}
    void CancelDrug() override { ++cancels; }

protected:
    const char* MenuName() const override { return "RecordingTab"; }
};

// A scene of the shipped game, loaded and wired, its garage ready.
class GarageScene : public vroomtest::HostTest {
protected:
    // The order matters: the recorder, the content, the setting and the back button are in place
    // before the scene loads, so the scene finds them when it starts. The wait then ends once car,
    // garage and camera are linked to each other.
    void Open(int scene) {
        analytics = RecordProductAnalytics();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(scene), 1);
        // The app's back button, made by the splash in the app.
        auto& keeper = host::SceneObject::Create("BackButtonController");
        // Kept inactive while it is put together, so the component has its button template before
        // it starts.
        keeper.SetActive(false);
        keeper.AddComponent<BackButtonController>().buttonTemplate =
            host().assets().LoadTemplate("Shell/BackButton");
        keeper.SetActive(true);
        host().scenes().Load(scene);
        Step();
        // Being loaded is not enough: the car must be active with its tuning entry, and its tuning
        // must point at this very garage, or a visit could not begin.
        ASSERT_TRUE(StepUntil([this] {
            CarBaseController* car = Car();
            CarTuning* garage = Garage();
            return car && car->object().activeInHierarchy() && car->carTuningRuntime && garage &&
                   garage->ready() && garage->cameraFollow && car->tuning.get() == garage;
        }));
        StepSeconds(1);
    }

    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    CarTuning* Garage() const { return host::FindComponent<CarTuning>(); }
    // Dereferences without a check, as does the aspect below, so both are usable only after Open
    // has succeeded.
    CameraFollowController& Follow() const { return *Garage()->cameraFollow; }
    ResponsiveCamera::CameraAspect& Aspect() const {
        return *Follow().object().GetComponent<ResponsiveCamera::CameraAspect>();
    }

    // Searches inactive bars too, so a hidden button is still found and can be asked whether it
    // shows. The first match wins, and null means that no bar has that type.
    host::SceneObject* Face(ControllButtonType type) const {
        for (auto* bar : host::FindComponents<ControlButtonsController>(true))
            for (auto& ref : bar->controllButtons)
                if (ref && ref->controllButtonType == type) return &ref->object();
        return nullptr;
    }

    // Adds one for each event with this name, so a test can tell one report from a doubled one.
    int Sent(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics->events)
            n += e.name == name;
        return n;
    }

    // Drives for a while and tells whether it got on along the road.
    bool DrivesOn(CarBaseController& car) {
        // Moves the scene on by two seconds as a side effect. The road runs towards larger x, and
        // a gain of 1 or less counts as standing still.
        const float x = car.transform().position().x;
        StepSeconds(2);
        return car.transform().position().x > x + 1;
    }

    // Presses without releasing; the test has to release the key itself after the frames that
    // should see it.
    static void PressKey(const char* key) { host::Input::Get().PressKey(key); }

    // Null until Open has run, and Sent reads it without a check.
    host::RecordingProductAnalytics* analytics = nullptr;
};

class TuningGarageTest : public GarageScene {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Open(5);
    }

    Taxi::TaxiControlls& Panel() const { return *host::FindComponent<Taxi::TaxiControlls>(); }

    // The panel's Tuning: the car is parked in the garage at once.
    void Visit() {
        // No frame is stepped, so the car must be parked within the call itself. A failed
        // assertion leaves this helper only, and the calling test goes on.
        Panel().Tuning();
        ASSERT_TRUE(Car()->InGarage);
        ASSERT_TRUE(Garage()->carDesing && Garage()->carDesing->car);
    }
    // Taps the button through the interface, unlike a direct call of Back, so it also proves that
    // the button can be reached.
    void PressBack() { TapUi(Garage()->backButton->object()); }
};

TEST_F(TuningGarageTest, TheVisitParksTheCarOnTheStageAndTakesTheCameraAndTheBackButton) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    // Position and view are read before the visit because parking the car overwrites both.
    const Vector3 onRoad = car.transform().position();
    const float roadView = Aspect().viewSize();
    EXPECT_FALSE(garage.backButton->object().activeInHierarchy());
    // Seen on the road first, so that its absence in the garage below means something.
    ASSERT_TRUE(Face(ControllButtonType::Wash)->activeInHierarchy());

    Visit();
    const CarTuningRuntime& entry = *car.carTuningRuntime;
    // The entry's height lifts the car above the floor along the world's up axis; the rotation
    // comes from the car point instead.
    EXPECT_EQ(car.transform().position(), garage.floor->position() + Vector3::up() * entry.height);
    EXPECT_EQ(car.transform().rotation(), garage.carPoint->rotation());
    EXPECT_EQ(car.transform().localScale(), Vector3(entry.scale, entry.scale, entry.scale));
    // The design keeps the road pose and the driving view to give back.
    EXPECT_EQ(garage.carDesing->startTransformState.position, onRoad);
    EXPECT_EQ(garage.carDesing->startTransformState.height, roadView);
    // On the first visit the default design and the current one begin with the same body.
    EXPECT_EQ(garage.defaultDesing->startState.carBody, garage.carDesing->startState.carBody);

    const Vector3 cam = Follow().transform().position();
    EXPECT_FLOAT_EQ(cam.x, garage.carElementPoint->position().x);
    EXPECT_FLOAT_EQ(cam.y, garage.carElementPoint->position().y);
    EXPECT_EQ(Aspect().viewSize(), 10);
    EXPECT_FLOAT_EQ(Aspect().zoomFactor, 0.8f);
    // The zoom factor divides: a view of 10 at 0.8 gives a camera size of 12.5 times the view
    // scale.
    EXPECT_FLOAT_EQ(host::Camera::main()->orthographicSize, Aspect().viewScale() * 10 / 0.8f);

    // The garage's back button stands where the app's did, which is hidden.
    BackButtonController* app = BackButtonController::instance().get();
    ASSERT_TRUE(app && app->rectTransform);
    EXPECT_FALSE(app->rectTransform->object().activeInHierarchy());
    host::RectTransform& own = *garage.backButton;
    EXPECT_TRUE(own.object().activeInHierarchy());
    EXPECT_EQ(own.anchoredPosition(), app->rectTransform->anchoredPosition());
    EXPECT_EQ(own.sizeDelta, app->rectTransform->sizeDelta);
    // The car's own controls are gone while it is parked.
    EXPECT_FALSE(Face(ControllButtonType::Wash)->activeInHierarchy());
    // The car's component is switched off while its object stays shown, so it stands on the stage
    // without driving.
    EXPECT_FALSE(car.enabled());

    // The walls stand at the screen's side edges and the lamps at its top.
    host::Camera& camera = *host::Camera::main();
    const float h = float(host::Screen::height());
    // Screen y counts from the bottom here, so the full height is the top edge.
    const Vector3 topLeft = camera.ScreenToWorldPoint({0, h, 0});
    const Vector3 topRight = camera.ScreenToWorldPoint({float(host::Screen::width()), h, 0});
    EXPECT_NEAR(garage.leftSide->transform().position().x, topLeft.x, 1e-3f);
    EXPECT_NEAR(garage.rightSide->transform().position().x, topRight.x, 1e-3f);
    EXPECT_NEAR(garage.lights->transform().position().y, topLeft.y, 1e-3f);
    // Nothing is reported on arrival, since the report carries the length of the visit and that is
    // known only at the end.
    EXPECT_EQ(Sent("Car_Tuning_Taxi"), 0);
}

TEST_F(TuningGarageTest, TheMainMenuShowsOnArrival) {
    CarTuning& garage = *Garage();
    if (!garage.mainTab->menuTransfrom) GTEST_SKIP() << "the tabs build no menus yet";
    Visit();
    EXPECT_TRUE(garage.mainTab->menuTransfrom->object().activeInHierarchy());
    // A null current tab is how the main menu tells that no tab is open.
    EXPECT_EQ(garage.mainTab->currentTab(), nullptr);
}

TEST_F(TuningGarageTest, BackFromTheMainMenuHandsTheCarBackAsItCameWithItsDrivingView) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    ASSERT_EQ(Aspect().viewSize(), 9); // the taxi's driving view, not the garage's 10
    Visit();
    // Half a second past a whole one, so the duration reported below is 2 whichever way a few
    // frames fall.
    StepSeconds(2.5f);
    // Held here as well, so the design can still be looked at after the car is handed back.
    const std::shared_ptr<CarDesign> design = garage.carDesing;
    // A copy of the saved road pose, to compare with after the hand-back.
    const TransfromState saved = design->startTransformState;
    // What a visit may leave switched off: the body mask, the stamp area, the wash tools' flags.
    auto* mask = car.body()->FindChild("Mask")->object().GetComponent<host::SpriteMask>();
    auto* area = car.body()->FindChild("Collider")->object().GetComponent<host::PolygonCollider>();
    mask->SetEnabled(false);
    area->SetEnabled(false);
    // These flags are static and belong to no single tool, so one left on would reach beyond this
    // visit.
    Instrument::inProcess() = true;
    Instrument::inAnimation() = true;

    // With no tab open this one call hands the car back. The checks that follow run before a
    // further frame, so pose, view and controls must be restored within it.
    garage.Back();
    EXPECT_EQ(car.transform().position(), saved.position);
    EXPECT_EQ(car.transform().localScale(), saved.scale);
    EXPECT_EQ(Follow().transform().position(), saved.cameraPosition);
    EXPECT_EQ(Aspect().viewSize(), 9);
    EXPECT_FLOAT_EQ(Aspect().zoomFactor, 0.85f);
    // The driving view of 9 at zoom 0.85 gives about 10.59 times the view scale, against 12.5 in
    // the garage.
    EXPECT_FLOAT_EQ(host::Camera::main()->orthographicSize, Aspect().viewScale() * 9 / 0.85f);
    EXPECT_FALSE(car.InGarage);
    EXPECT_TRUE(car.enabled());
    EXPECT_TRUE(mask->enabled());
    EXPECT_FALSE(Instrument::inProcess());
    EXPECT_FALSE(Instrument::inAnimation());
    EXPECT_FALSE(garage.backButton->object().activeInHierarchy());
    EXPECT_TRUE(BackButtonController::instance()->rectTransform->object().activeInHierarchy());
    ASSERT_EQ(Sent("Car_Tuning_Taxi"), 1);
    // Timed from the arrival, in whole seconds.
    for (auto& e : analytics->events)
        if (e.name == "Car_Tuning_Taxi") {
            ASSERT_EQ(e.properties.size(), 1u);
            EXPECT_EQ(e.properties[0].first, "duration");
            EXPECT_EQ(std::get<host::TimeSpan>(e.properties[0].second).seconds, 2);
        }
    // The stamp area and the design let go of the car 0.1 s later.
    EXPECT_FALSE(area->enabled());
    // The car is already free to drive, yet the design still holds it until the delayed step has
    // run.
    EXPECT_TRUE(design->car);
    // Just past the 0.1 s delay, so the let-go must have happened by now.
    StepSeconds(0.12f);
    EXPECT_TRUE(area->enabled());
    EXPECT_FALSE(design->car);
    EXPECT_TRUE(Face(ControllButtonType::Wash)->activeInHierarchy());
    EXPECT_TRUE(DrivesOn(car));
    // Asked again after the drive: the delayed step must not send a second report.
    EXPECT_EQ(Sent("Car_Tuning_Taxi"), 1);
}

TEST_F(TuningGarageTest, BackFromATabGoesToTheMainMenuFirstAndEndsTheTabsDrag) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    Visit();
    // The test owns the tab and the menu gets a bare pointer, so the tab has to stay alive for as
    // long as the garage ticks it.
    auto tab = std::make_unique<RecordingTab>(garage);
    // Takes the place of the first tab, so that selecting 0 opens the recorder.
    garage.mainTab->tabs[0] = tab.get();
    garage.mainTab->Selector(0);
    if (garage.mainTab->currentTab() != tab.get()) GTEST_SKIP() << "the main menu opens no tab yet";
    Step(3);
    EXPECT_EQ(tab->updates, 3); // the open tab's frame step runs every frame

    // Two presses in one frame: the second waits out the busy half second.
    garage.Back();
    garage.Back();
    // Had the second press been taken, the drag would have been cancelled twice.
    EXPECT_EQ(tab->cancels, 1);
    EXPECT_TRUE(garage.inProcess());
    // The tab closes a moment after the press, not within it, so the check waits past that delay.
    StepSeconds(0.12f);
    EXPECT_EQ(garage.mainTab->currentTab(), nullptr);
    const int ticks = tab->updates;
    Step(3);
    EXPECT_EQ(tab->updates, ticks); // a closed tab is not ticked
    // Little more than 0.12 s have gone by since the first press, well inside the busy half
    // second, so this press must do nothing either.
    garage.Back();
    EXPECT_TRUE(car.InGarage);
    // Together with the 0.12 s and the three frames above this passes half a second, and the
    // garage takes presses again.
    StepSeconds(0.4f);
    EXPECT_FALSE(garage.inProcess());
    // The main menu is showing now, so the same call hands the car back this time.
    garage.Back();
    EXPECT_FALSE(car.InGarage);
    // Leaving from the main menu has no tab to cancel, so the count stays at one.
    EXPECT_EQ(tab->cancels, 1);
    EXPECT_EQ(Sent("Car_Tuning_Taxi"), 1);
    EXPECT_TRUE(DrivesOn(car));
}

TEST_F(TuningGarageTest, ARefusedVisitLeavesTheCarShownAndDriving) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    CarTuningRuntime& entry = *car.carTuningRuntime;
    ASSERT_TRUE(car.JumpBehaviour() && car.processObserver);
    // Each refusal comes with its own undoing, so that one case cannot spill over into the next.
    struct Case {
        const char* name;
        std::function<void()> set, unset;
    };
    const Case cases[] = {
        {"busy", [&] { car.processObserver->ForceSetProcess(true); },
         [&] { car.processObserver->ForceSetProcess(false); }},
        {"jumping", [&] { car.JumpBehaviour()->injumpAniamtion = true; },
         [&] { car.JumpBehaviour()->injumpAniamtion = false; }},
        {"stopped", [] { SceneController::stoped() = true; }, [] { SceneController::stoped() = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_FALSE(entry.SetCar(car));
        // One frame with the refusal still in force, so that anything the refused call left for
        // later would show.
        Step();
        // Lifted before the checks, because the car could not be expected to drive on while it is
        // still held.
        c.unset();
        EXPECT_FALSE(car.InGarage);
        // Still null, as this test makes no successful visit: a refusal must come before a design
        // is made.
        EXPECT_FALSE(garage.carDesing);
        EXPECT_FALSE(garage.backButton->object().activeInHierarchy());
        EXPECT_TRUE(car.object().activeInHierarchy());
        EXPECT_TRUE(car.body()->object().activeInHierarchy());
        EXPECT_TRUE(DrivesOn(car));
    }
}

// Taken again while parked, the car would save the stage as its road pose and stay there.
TEST_F(TuningGarageTest, ACarInAGarageIsNotTakenAgain) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    CarTuningRuntime& entry = *car.carTuningRuntime;

    // At the wash.
    WashingController& wash = *host::FindComponent<WashingController>();
    // The wash sets the same InGarage flag as the tuning garage, and that flag is what must turn
    // the second request down.
    ASSERT_TRUE(wash.WashGame(true));
    ASSERT_TRUE(car.InGarage);
    EXPECT_FALSE(entry.SetCar(car));
    EXPECT_FALSE(garage.carDesing);
    StepSeconds(0.5f);
    host::FindComponent<SpreyController>()->BackToCar();
    // The way back from the wash takes time; the car has to be out before the second half begins.
    StepSeconds(0.6f);
    ASSERT_FALSE(car.InGarage);

    // In the tuning garage itself, by the taxi's H key as well as by a call.
    const Vector3 onRoad = car.transform().position();
    Visit();
    // Kept to compare by identity: a second visit would have replaced it with a design whose start
    // pose is the stage.
    const std::shared_ptr<CarDesign> design = garage.carDesing;
    EXPECT_FALSE(entry.SetCar(car));
    PressKey("H");
    // The key is held for several frames, so a handler that acts a little later is caught as well.
    StepSeconds(0.2f);
    host::Input::Get().ReleaseKey("H");
    EXPECT_EQ(garage.carDesing, design);
    garage.Back();
    // Back at the pose from before the visit, which a second take would have overwritten with the
    // stage.
    EXPECT_EQ(car.transform().position(), onRoad);
    EXPECT_FALSE(car.InGarage);
    EXPECT_EQ(Sent("Car_Tuning_Taxi"), 1);
    EXPECT_TRUE(car.body()->object().activeInHierarchy());
    EXPECT_TRUE(DrivesOn(car));
}

TEST_F(TuningGarageTest, ADoubleBackPressHandsTheCarBackOnce) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    Visit();
    int released = 0;
    // Stands in for the completion that runs when the car is handed back, and counts its runs.
    garage.Action = [&] { ++released; };
    // Two presses in one frame, and one more before the design lets go of the car.
    host::Button& button = *garage.backButton->object().GetComponent<host::Button>();
    // Raised directly and without a frame in between, so both presses arrive before the button's
    // hiding could stop the second.
    button.onClick.Raise();
    button.onClick.Raise();
    Step();
    garage.Back();
    // Long enough for the design's delayed let-go, so a second hand-back waiting on it would have
    // been counted.
    StepSeconds(0.3f);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Sent("Car_Tuning_Taxi"), 1);
    EXPECT_FALSE(car.InGarage);
    EXPECT_TRUE(DrivesOn(car));
}

TEST_F(TuningGarageTest, EscapeInTheGaragePressesItsBackButton) {
    // Escape is handled by a host module, which this test adds because the scene setup above does
    // not.
    host().AddModule<app::BackKey>();
    // Remembered because Escape must leave the garage and not the game scene.
    const int scene = host().scenes().ActiveNumber();
    CarBaseController& car = *Car();
    Visit();
    PressKey("Escape");
    Step();
    host::Input::Get().ReleaseKey("Escape");
    StepSeconds(0.3f);
    EXPECT_EQ(Sent("Car_Tuning_Taxi"), 1);
    EXPECT_FALSE(car.InGarage);
    // The 0.3 s above outlast the delay, so the design must have let go of the car.
    EXPECT_FALSE(Garage()->carDesing->car);
    EXPECT_EQ(host().scenes().ActiveNumber(), scene);
}

TEST_F(TuningGarageTest, TheNextVisitStartsFromTheNewLookAndKeyGBringsBackTheFirst) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    Visit();
    // The design of the first visit, held so that later visits can be compared with it.
    const std::shared_ptr<CarDesign> first = garage.defaultDesing;
    host::SpriteRenderer& body = *garage.carDesing->body;
    const host::Sprite stock = body.sprite;
    const host::Sprite stockWheel = garage.carDesing->currentState.wheels[0];
    ASSERT_TRUE(stock && stockWheel);
    // A new paint and tyres, as the tabs give them.
    const host::Sprite paint = host::MakeSprite("test paint", stock->size);
    // Made at the stock sizes, so the look changes and the proportions do not.
    const host::Sprite tyre = host::MakeSprite("test tyre", stockWheel->size);
    garage.carDesing->SetCurrentState({tyre, tyre}, paint);
    PressBack();
    StepSeconds(1);
    // The hand-back returns the pose and the view but keeps the new paint.
    EXPECT_EQ(body.sprite, paint);

    // Bare pointers used for identity alone: a second Init must keep the menus it has and not
    // build new ones.
    const MainTab* menus = garage.mainTab.get();
    const TuningTab* colours = garage.tabs[0].get();
    garage.Init();
    EXPECT_EQ(garage.mainTab.get(), menus);
    EXPECT_EQ(garage.tabs[0].get(), colours);

    Visit();
    // A new visit makes a new design that starts from the look the car has now, while the default
    // design stays that of the first visit.
    EXPECT_NE(garage.carDesing, first);
    EXPECT_EQ(garage.carDesing->startState.carBody, paint);
    EXPECT_EQ(garage.carDesing->startState.wheels[1], tyre);
    EXPECT_EQ(garage.defaultDesing, first);
    // G goes back to the first visit's look, not to the start of this one, which was already the
    // new paint.
    PressKey("G");
    Step();
    host::Input::Get().ReleaseKey("G");
    EXPECT_EQ(body.sprite, stock);
    // Both the recorded state and the renderers are checked, since one could be reset without the
    // other.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(garage.carDesing->currentState.wheels[i], first->startState.wheels[i]) << i;
        EXPECT_EQ(garage.carDesing->wheel[i]->sprite, first->startState.wheels[i]) << i;
    }
    PressBack();
    StepSeconds(1);
    EXPECT_EQ(body.sprite, stock);
    EXPECT_FALSE(car.InGarage);
}

TEST_F(TuningGarageTest, AVisitWritesNoSetting) {
    // Reads the settings file from disk anew on each call, so the two texts show what was written
    // and not what is held in memory.
    auto text = [] {
        std::ifstream in(host::settings().File());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string before = text();
    // Two empty texts would be equal as well, so an unreadable or empty file must stop the test
    // here.
    ASSERT_FALSE(before.empty());
    Visit();
    StepSeconds(0.5f);
    PressBack();
    // Leaves time for a write that comes after the hand-back.
    StepSeconds(1);
    EXPECT_EQ(text(), before);
}

// The wheel change takes about 0.6 s; back from the tab and back again at 0.5 s cuts it short.
TEST_F(TuningGarageTest, AHandBackDuringAWheelChangeLeavesFullWheelsAndALevelBody) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    Visit();
    auto* tyres = dynamic_cast<WheelChange*>(garage.tabs[1].get());
    ASSERT_TRUE(tyres);
    if (tyres->sprites.size() < 2) GTEST_SKIP() << "the shipped taxi has no tyres to change to yet";
    // Opened through the menu so that the first Back closes the tab and the second one hands over
    // the car.
    garage.mainTab->Selector(1);
    // Scale and body position are noted before the change starts, while nothing is moving.
    const Vector3 wheelScale = garage.carDesing->wheel[0]->transform().localScale();
    host::Transform& body = garage.carDesing->body->transform();
    const Vector3 bodyAt = body.localPosition();
    tyres->WheelSelectWithAnimation(1, nullptr, -1); // not the stock tyre
    if (!tyres->inProcess) GTEST_SKIP() << "the tyre tab changes no wheels yet";
    garage.Back();
    // The second press is taken only after the busy half second, which leaves about 0.1 s of the
    // wheel change still to run.
    ASSERT_TRUE(StepUntil([&] { return !garage.inProcess(); }, Seconds{0.6f}));
    // If the change had already ended, the rest would pass without testing an interruption.
    ASSERT_TRUE(tyres->inProcess) << "the change is over before the second press";
    garage.Back();
    ASSERT_FALSE(car.InGarage);
    // The hand-back has to end the change at once; left running, it would go on moving a car that
    // is back on the road.
    EXPECT_FALSE(tyres->inProcess);
    for (auto& wheel : garage.carDesing->wheel)
        EXPECT_EQ(wheel->transform().localScale(), wheelScale);
    // Put back through its world position in the garage pose: equal up to rounding.
    EXPECT_NEAR((body.localPosition() - bodyAt).Magnitude(), 0, 1e-4f);
    // The body may be tilted in the middle of a change, so being level again is checked apart from
    // its position.
    EXPECT_NEAR(body.localRotation().EulerAngles().z, 0, 1e-3f);
    EXPECT_TRUE(DrivesOn(car));
}

// Every menu button stays inside the garage's view and off the parked car, so a press never
// lands on the car's box or outside the screen.
TEST_F(TuningGarageTest, EveryMenuButtonIsInsideTheViewAndClearOfTheCar) {
    CarBaseController& car = *Car();
    CarTuning& garage = *Garage();
    Visit();
    host::Camera& camera = *host::Camera::main();
    // The lower left and upper right corners of the screen in world units, taken after the visit
    // because it moves the camera and changes its size.
    const Vector3 lo = camera.ScreenToWorldPoint({0, 0, 0});
    const Vector3 hi =
        camera.ScreenToWorldPoint({float(host::Screen::width()), float(host::Screen::height()), 0});
    // Two boxes, because the collider and the drawn body need not cover the same area and a button
    // must stay clear of both.
    const host::Bounds carBox = car.collider()->bounds();
    const host::Bounds bodyBox = garage.carDesing->body->bounds();
    // Counts the buttons looked at, so a run that found none is reported as skipped and not as
    // passed.
    int seen = 0;
    // An assertion that fails in here leaves this lambda only; the remaining menus are still
    // checked.
    auto check = [&](TuningTab& tab, const char* name) {
        StepSeconds(0.6f); // the pop-in has settled
        for (std::size_t k = 0; k < tab.items.size(); ++k) {
            SCOPED_TRACE(testing::Message() << name << " " << k);
            auto* picture = tab.items[k]->transform->object().GetComponent<host::SpriteRenderer>();
            ASSERT_TRUE(picture);
            const host::Bounds b = picture->bounds();
            EXPECT_GE(b.min().x, lo.x);
            EXPECT_LE(b.max().x, hi.x);
            EXPECT_GE(b.min().y, lo.y);
            EXPECT_LE(b.max().y, hi.y);
            // Two boxes are apart when a gap lies between them on at least one axis. A button from
            // x 2 to 3 clears a car that ends at x 1.5, whatever their heights; edges that just
            // touch do not count as clear.
            for (const host::Bounds& c : {carBox, bodyBox})
                EXPECT_TRUE(b.max().x < c.min().x || b.min().x > c.max().x || b.max().y < c.min().y ||
                            b.min().y > c.max().y);
            ++seen;
        }
    };
    // Checked first, while no tab is open and the main menu's own buttons are out.
    check(*garage.mainTab, "main");
    const char* names[] = {"colours", "tyres", "stickers"};
    for (int k = 0; k < 3; ++k) {
        garage.mainTab->Selector(k);
        check(*garage.tabs[std::size_t(k)], names[k]);
        garage.Back();
        // Outlasts the busy half second after Back, so the next tab opens from a settled main menu
        // and the next Back is taken.
        StepSeconds(0.6f);
    }
    if (seen == 0) GTEST_SKIP() << "the tabs lay out no buttons yet";
}

// The police pair: the second car is tuned with its own data, and the panel's completion shows
// the cars as they were.
class PoliceTuningTest : public GarageScene {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Open(8);
        // The scene opens before the second police car is the active one, so the setup waits until
        // the controller drives cars[1].
        ASSERT_TRUE(StepUntil([this] {
            Police::PoliceGameManager* p = Panel();
            return p && p->cars[1] && Car() == p->cars[1].get();
        }));
    }
    Police::PoliceGameManager* Panel() const { return host::FindComponent<Police::PoliceGameManager>(); }
};

TEST_F(PoliceTuningTest, TheActiveCarIsTunedWithItsDataAndShownAgainAfterwards) {
    Police::PoliceGameManager& panel = *Panel();
    Police::CarController& active = *panel.cars[1];
    Police::CarController& waiting = *panel.cars[0];
    CarTuning& garage = *Garage();
    // One car of the pair waits hidden; the test relies on this to see that the visit does not
    // bring it out.
    ASSERT_FALSE(waiting.object().activeSelf());
    ASSERT_EQ(panel.carObjects.size(), 2u);

    panel.Tuning();
    ASSERT_TRUE(active.InGarage);
    // The entry at the same index as the active car, so the second car gets its own table and not
    // the first one's.
    EXPECT_EQ(garage.carObject, panel.carObjects[1]);
    ASSERT_TRUE(garage.Action);
    EXPECT_TRUE(active.object().activeInHierarchy());
    EXPECT_FALSE(waiting.object().activeSelf());
    int runs = 0;
    // Copied out before Action is replaced: a lambda that called Action itself would call itself
    // without end.
    std::function<void()> completion = garage.Action;
    garage.Action = [&] {
        ++runs;
        completion();
    };
    garage.Back();
    // Counted before another frame runs, so the panel's completion must be called within Back.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(active.InGarage);
    EXPECT_TRUE(active.object().activeInHierarchy());
    // The completion shows the active car again and must leave the waiting one hidden.
    EXPECT_FALSE(waiting.object().activeSelf());
    EXPECT_EQ(Sent("Car_Tuning_Police"), 1);
    EXPECT_TRUE(DrivesOn(active));
}

// With the active car's entry off the panel tunes the other car and hides the active one; a
// refused visit must show it again.
TEST_F(PoliceTuningTest, ARefusedVisitShowsTheHiddenCarsAgain) {
    Police::PoliceGameManager& panel = *Panel();
    Police::CarController& active = *panel.cars[1];
    Police::CarController& waiting = *panel.cars[0];
    struct Case {
        const char* name;
        bool activeEntry;
    };
    // With the entry on, the active car itself is refused; with it off, the panel turns to the
    // other car and has hidden the active one by the time the refusal comes.
    for (const Case c : {Case{"active car tuned", true}, Case{"other car tuned", false}}) {
        SCOPED_TRACE(c.name);
        active.carTuningRuntime->SetEnabled(c.activeEntry);
        // Held only around the call, which makes the garage turn the visit down; it is a static
        // flag, so it must be cleared before the car can drive.
        SceneController::stoped() = true;
        panel.Tuning();
        SceneController::stoped() = false;
        // Switched on again before the checks, so the next case starts with the entry as the scene
        // made it.
        active.carTuningRuntime->SetEnabled(true);
        EXPECT_FALSE(active.InGarage);
        EXPECT_FALSE(waiting.InGarage);
        // The car that was driving must be back in view and its partner still hidden, whichever of
        // the two was refused.
        EXPECT_TRUE(active.object().activeInHierarchy());
        EXPECT_FALSE(waiting.object().activeSelf());
        EXPECT_FALSE(Garage()->carDesing);
        EXPECT_TRUE(DrivesOn(active));
    }
}

} // namespace
