/*
 * Loads game modes into a small hand-built scene and checks how they are wired, started, finished
 * and removed. The loader turns its listed scene objects into a dictionary by class name, copies a
 * mode template one second after the request and passes the dictionary to the listed parts. A
 * wired mode then waits for GameStart, which the tests raise themselves because the level loop is
 * disabled. The later tests cover level scaling, the finish request that waits on the road, the
 * repeat routines and the choice from a mode list.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "driving/camera/CameraFollowController.h"
#include "driving/coins/Wallet.h"
#include "driving/modes/CompleteGameMode.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/modes/SimpleCoinCollecting.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/ModuleLoader.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "progression/GameModeScene.h"
#include "progression/MapPresenter.h"
#include "shell/ResponsiveCamera.h"
#include "tests/support/DrivingFixture.h"

using host::SceneObject;

namespace {

// A mode that counts its starts and exposes the finish request.
class ProbeMode : public CompleteGameMode {
public:
    int started = 0;
    void MissionStart() override {}
    void StartMode() override { ++started; }
    // The base distance of 10 is scaled by level before use; at level 1 it becomes 4.2.
    void MissionComplete() override { SpawnFinish(10); }
    void Initialize(const InitData& initData) override { CompleteGameMode::Initialize(initData); }
};

// A mode that also wants the wallet, which the test scene does not list.
class WalletMode : public ProbeMode {
public:
    // The base wiring runs first, so the failing wallet lookup leaves a mode that is already half
    // wired. That is the case in which a start handler could be left behind.
    void Initialize(const InitData& initData) override {
        ProbeMode::Initialize(initData);
        GameModeApplyer::Cast<Wallet>(initData);
    }
};

// A listed part that cannot take shared components.
class NotInitable : public host::Component {};

// Builds the smallest scene a mode can be wired to: a runner, a road and a loader that lists both.
// Runner and road are disabled, so nothing moves unless a test moves it.
class GameModesTest : public vroomtest::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        // The level is global and other tests change it, so it is set anew for each test;
        // distances and counts depend on it.
        MapPresenter::index() = 1;
        SceneObject& runnerObject = SceneObject::Create("Runner");
        runner = &runnerObject.AddComponent<SceneController>();
        runner->SetEnabled(false); // no level loop: the tests raise GameStart themselves
        SceneObject& roadObject = SceneObject::Create("Road");
        road = &roadObject.AddComponent<IndefeniteController>();
        road->SetEnabled(false);
        carMarker = &SceneObject::Create("CarMarker").transform();
        // Stands for the car, so a test sets the distance driven by moving this transform.
        road->_car = carMarker;
        SceneObject& loaderObject = SceneObject::Create("Loader");
        // Inactive while the list is filled, because the loader builds its dictionary on
        // activation.
        loaderObject.SetActive(false);
        loader = &loaderObject.AddComponent<ModuleLoader>();
        loader->loadedSceneData = {runnerObject, roadObject};
        loaderObject.SetActive(true);
    }

    // A mode template: a root applier listing one child per part kind given.
    GameModeScene& Entry(const std::string& name, bool brokenPart = false, bool wantsWallet = false) {
        // The flags are captured by copy: the registered builder is kept under its name and must
        // not refer to the parameters of this call.
        host().assets().RegisterTemplate("Test/" + name, [brokenPart, wantsWallet](SceneObject& root) {
            auto& applyer = root.AddComponent<GameModeApplyer>();
            SceneObject& mode = SceneObject::Create("Mode", &root.transform());
            if (wantsWallet)
                mode.AddComponent<WalletMode>();
            else
                mode.AddComponent<ProbeMode>();
            applyer.initableComponents.emplace_back(mode);
            if (brokenPart) {
                SceneObject& odd = SceneObject::Create("Odd", &root.transform());
                odd.AddComponent<NotInitable>();
                applyer.initableComponents.emplace_back(odd);
            }
        });
        SceneObject* tpl = host().assets().LoadTemplate("Test/" + name);
        SceneObject& entryObject = SceneObject::Create(name);
        auto& entry = entryObject.AddComponent<GameModeScene>();
        entry.gameMode = tpl->GetComponent<GameModeApplyer>();
        return entry;
    }
    // Gives the newest loaded mode, or null if none is listed, the listed one is gone or it holds
    // no ProbeMode. A WalletMode is found too, since it derives from it.
    ProbeMode* Loaded() const {
        if (loader->gameModes.empty() || !loader->gameModes.back()) return nullptr;
        return loader->gameModes.back()->object().GetComponentInChildren<ProbeMode>();
    }

    SceneController* runner = nullptr;
    IndefeniteController* road = nullptr;
    ModuleLoader* loader = nullptr;
    host::Transform* carMarker = nullptr;
};

TEST_F(GameModesTest, TheDictionaryHoldsEachSharedPartByItsClassName) {
    EXPECT_EQ(loader->sceneData.size(), 2u);
    EXPECT_EQ(GameModeApplyer::Cast<SceneController>(loader->sceneData), runner);
    EXPECT_EQ(GameModeApplyer::Cast<IndefeniteController>(loader->sceneData), road);
    // Not listed: an error, not none.
    EXPECT_THROW(GameModeApplyer::Cast<CameraFollowController>(loader->sceneData), MissingSharedComponent);
    // Another type under the name.
    InitData wrong{{"SceneController", host::Ref<host::Component>(road)}};
    // The entry exists but holds a road under the runner's name; a wrong type is reported apart
    // from a missing entry.
    EXPECT_THROW(GameModeApplyer::Cast<SceneController>(wrong), InvalidCast);
    // An empty entry gives none.
    InitData empty{{"SceneController", nullptr}};
    EXPECT_EQ(GameModeApplyer::Cast<SceneController>(empty), nullptr);
    // Names leave their namespace behind.
    EXPECT_EQ(ClassNameOf(typeid(ResponsiveCamera::CameraAspect)), "CameraAspect");
    // Both errors are logic errors, which the loader catches.
    EXPECT_TRUE((std::is_base_of_v<std::logic_error, InvalidCast>));
    EXPECT_TRUE((std::is_base_of_v<std::logic_error, MissingSharedComponent>));
}

TEST_F(GameModesTest, AClassListedTwiceKeepsItsFirstEntry) {
    SceneObject& other = SceneObject::Create("OtherRunner");
    auto& second = other.AddComponent<SceneController>();
    second.SetEnabled(false);
    // Added after activation, so the dictionary has to be rebuilt by hand for the duplicate to be
    // seen.
    loader->loadedSceneData.emplace_back(other);
    loader->BuildSceneData();
    EXPECT_EQ(GameModeApplyer::Cast<SceneController>(loader->sceneData), runner);
    EXPECT_TRUE(Logged("SceneController is listed twice"));
}

TEST_F(GameModesTest, TheModeLoadsOneSecondLaterAndStartsOnGameStart) {
    loader->AddGameMode(&Entry("Level"));
    EXPECT_TRUE(Logged("Level GameMode"));
    // The two steps enclose the delay: nothing after 0.9 s, loaded by 1.1 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(loader->gameModes.empty());
    StepSeconds(0.2f);
    ProbeMode* mode = Loaded();
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(Logged("Initialize"));
    EXPECT_EQ(mode->sceneController.get(), runner);
    EXPECT_EQ(mode->indefeniteController.get(), road);
    EXPECT_EQ(mode->controllProvider.get(), nullptr); // no panel: none
    // Loading and wiring alone must not start the mode; only the event does.
    EXPECT_EQ(mode->started, 0);
    runner->GameStart.Raise();
    EXPECT_EQ(mode->started, 1);
}

TEST_F(GameModesTest, AModeWhosePartsCannotBeWiredIsLoggedAndRemoved) {
    loader->AddGameMode(&Entry("Broken", true));
    StepSeconds(1.2f);
    EXPECT_TRUE(loader->gameModes.empty());
    EXPECT_TRUE(Logged("cannot start"));
    // The copy itself has to be gone from the scene, not just its entry in the loader's list.
    EXPECT_EQ(host::FindObject("Broken(Clone)"), nullptr);
    runner->GameStart.Raise(); // nothing left to start; the game runs on
    Step();

    // A part asking for a class the scene does not list: the same.
    loader->AddGameMode(&Entry("Unlisted", false, true));
    StepSeconds(1.2f);
    EXPECT_TRUE(loader->gameModes.empty());
    EXPECT_TRUE(Logged("no shared component Wallet"));
    // Counts the handlers directly: a leftover one would call into a mode that has been removed.
    EXPECT_EQ(runner->GameStart.Count(), 0u); // the half-wired mode does not start either
}

TEST_F(GameModesTest, AModeResetBeforeGameStartNeverStarts) {
    loader->AddGameMode(&Entry("Level"));
    StepSeconds(1.2f);
    ProbeMode* mode = Loaded();
    ASSERT_NE(mode, nullptr);
    // Tells after the reset whether the mode was destroyed, which the plain pointer could not.
    host::Ref<ProbeMode> ref(mode);
    loader->Reset();
    EXPECT_TRUE(loader->gameModes.empty());
    runner->GameStart.Raise();
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Logged("Mode OnDestroy"));
    EXPECT_EQ(runner->GameStart.Count(), 0u);
}

TEST_F(GameModesTest, LevelScalingOfTheFinishAndTheNearCoins) {
    struct Row {
        int level;
        float finish, spacing;
        int coins;
    };
    // The rows fit a straight line up to level 10: finish 10 * (0.35 + 0.07 * level), spacing 7.5
    // + 1.5 * level, coins 15 + 3 * level. Level 5 gives 7.0, 15 and 30. Level 14 repeats the
    // values of level 10, so the growth is capped.
    for (Row r :
         {Row{1, 4.2f, 9, 18}, Row{5, 7.0f, 15, 30}, Row{10, 10.5f, 22.5f, 45}, Row{14, 10.5f, 22.5f, 45}}) {
        MapPresenter::index() = r.level;
        EXPECT_NEAR(CompleteGameMode::FinishDistance(10), r.finish, 1e-4) << r.level;
        EXPECT_NEAR(SimpleCoinCollecting::CoinSpacing(), r.spacing, 1e-4) << r.level;
        EXPECT_EQ(SimpleCoinCollecting::CoinCount(), r.coins) << r.level;
    }
    // The barrier mode completes once GetParaboledValue(10) is below the count.
    MapPresenter::index() = 1;
    // The pair of comparisons pins the value between 6 and 7: a count of 6 is not enough, 7 is. At
    // level 10 the same check puts the turning point at 16.
    EXPECT_TRUE(MapPresenter::GetParaboledValue(10) < 7 && !(MapPresenter::GetParaboledValue(10) < 6));
    MapPresenter::index() = 10;
    EXPECT_TRUE(MapPresenter::GetParaboledValue(10) < 16 && !(MapPresenter::GetParaboledValue(10) < 15));
}

TEST_F(GameModesTest, TheFinishIsRequestedOnceAfterTheScaledDistance) {
    loader->AddGameMode(&Entry("Level"));
    StepSeconds(1.2f);
    ProbeMode* mode = Loaded();
    ASSERT_NE(mode, nullptr);
    // The wait runs on the road, not on the mode, so it is counted there.
    std::size_t before = road->RoutineCount();
    mode->MissionComplete();
    mode->MissionComplete();
    // This flag marks a finish already under way and keeps the second request from starting
    // another wait.
    EXPECT_TRUE(mode->spawningFinish);
    EXPECT_EQ(road->RoutineCount(), before + 1); // one wait, on the road
    // Just short of the 4.2 units due at level 1, measured from the marker's start at 0; the next
    // move to 4.3 passes it.
    carMarker->SetPosition({4.1f, 0, 0});
    Step(3);
    EXPECT_FALSE(Logged("no finish item to place"));
    carMarker->SetPosition({4.3f, 0, 0});
    Step(2);
    EXPECT_TRUE(Logged("no finish item to place")); // it got as far as placing one
}

TEST_F(GameModesTest, AFinishOfARemovedModeIsNeverPlaced) {
    loader->AddGameMode(&Entry("Level"));
    StepSeconds(1.2f);
    ProbeMode* mode = Loaded();
    ASSERT_NE(mode, nullptr);
    mode->MissionComplete();
    loader->Reset(); // the level ended some other way
    // Well past the 4.2 units, so the wait ends although its mode is gone. As it runs on the road
    // it outlives the mode and has to notice that by itself.
    carMarker->SetPosition({20, 0, 0});
    Step(3);
    EXPECT_TRUE(Logged("finish of a removed mode dropped"));
    EXPECT_FALSE(Logged("no finish item to place"));
}

TEST_F(GameModesTest, RepeatRunsItsCountWithinTheTimeRangeThenItsDoneAction) {
    SceneObject& hostObject = SceneObject::Create("Host");
    auto& mode = hostObject.AddComponent<ProbeMode>();
    int spawned = 0, done = 0;
    // A count of zero skips the waiting altogether and runs the done action within StartRoutine,
    // before any frame.
    mode.StartRoutine(mode.IERepeat(
        0, 1, [&] { ++spawned; }, [&] { ++done; }));
    EXPECT_EQ(done, 1); // at once, inside the start
    EXPECT_EQ(spawned, 0);

    done = 0;
    std::vector<float> at;
    float start = host::Time::time();
    mode.StartRoutine(mode.IERepeat(
        3, 1, [&] { at.push_back(host::Time::time()); }, [&] { ++done; }));
    // Three waits of at most 1 s each fit into 3.2 s.
    StepSeconds(3.2f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(done, 1);
    float previous = start;
    for (float t : at) {
        // Each gap lies between half the given time and all of it. The margin of 0.02 covers one
        // frame of about 0.017 s, since a wait can only end on a frame.
        EXPECT_GE(t - previous, 0.5f - 0.02f);
        EXPECT_LE(t - previous, 1.0f + 0.02f);
        previous = t;
    }

    int fixed = 0;
    mode.StartRoutine(mode.IERepeatWithDaley(
        2, 0.5f, [&] { ++fixed; }, nullptr));
    // The fixed variant is due at 0.5 s and 1.0 s; the steps end at 0.55 s and 1.05 s. Its done
    // action is null, which is allowed.
    StepSeconds(0.55f);
    EXPECT_EQ(fixed, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(fixed, 2);
}

TEST_F(GameModesTest, AModeListPicksByIndexAndFallsBackToItsFirst) {
    GameModes list;
    list.modes = {GameMode{"A"}, GameMode{"B"}};
    EXPECT_EQ(list.GetByIndex(1).modName, "B");
    // An index equal to the size is already out of range and gives the first mode.
    EXPECT_EQ(list.GetByIndex(2).modName, "A");
    EXPECT_EQ(list.GetByIndex(-1).modName, "A"); // below the range too, rather than reading before the list
    EXPECT_EQ(list.GetAll().size(), 2u);
    GameModes none;
    EXPECT_THROW(none.GetByIndex(0), std::out_of_range); // nothing to fall back to
    EXPECT_THROW(none.GetRandomMod(), std::out_of_range);
}

} // namespace
