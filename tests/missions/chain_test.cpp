// The caterpillar track: tiles that walk from state to state at the vehicle's pace, one tile
// per state however the car is copied, parked or driven.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/Content.h"
#include "driving/parking/PhisicsCarBase.h"
#include "driving/scene/ModuleLoader.h"
#include "driving/scene/SceneController.h"
#include "missions/construction/ConstructionControlls.h"
#include "missions/construction/ControllerChain.h"
#include "missions/construction/TractorController.h"
#include "platform/core/Host.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "shell/BackButtonController.h"
#include "shell/GameNames.h"
#include "tests/missions/PhysicsCarFixture.h"
#include "tests/support/HostFixture.h"
#include "workshop/CarTuning.h"

namespace {

using host::SceneObject;
using host::Transform;
using host::Vector3;

const char* const kTile = "ChainTest/TrackTile";

void RegisterTile(host::AssetStore& assets) {
    assets.RegisterTemplate(kTile, [](SceneObject& root) {
        auto& sprite = root.AddComponent<host::SpriteRenderer>();
        sprite.sprite = host::MakeSprite("tile", {0.5f, 0.25f}, host::Color::white());
    });
}

// "Track" under `root`, its states evenly round a circle, each turned along it.
ControllerChain& AddTrack(SceneObject& root, CarBaseController* car, std::size_t states, float speed) {
    SceneObject& track = content::Child(root, "Track", {0, 1, 0});
    SceneObject& tiles = content::Child(track, "Tiles");
    SceneObject& path = content::Child(track, "States");
    auto& chain = track.AddComponent<ControllerChain>();
    chain.chainTile = host::assets().LoadTemplate(kTile)->transform();
    chain.chainParent = tiles.transform();
    for (std::size_t k = 0; k < states; ++k) {
        float a = 2 * std::numbers::pi_v<float> * float(k) / float(states);
        SceneObject& state =
            content::Child(path, "State " + std::to_string(k), {std::cos(a), std::sin(a), 0});
        state.transform().SetLocalRotation(
            host::Quaternion::Euler(0, 0, a * 180 / std::numbers::pi_v<float> + 90));
        chain.chainStates.emplace_back(state.transform());
    }
    chain.carBaseController = car;
    chain.speed = speed;
    return chain;
}

bool At(const Transform& tile, const Transform& state) {
    return (tile.localPosition() - state.localPosition()).Magnitude() < 1e-4f &&
           host::Quaternion::Angle(tile.localRotation(), state.localRotation()) < 0.01f;
}

int CountNamed(const std::string& name) {
    int n = 0;
    host::Host::Current().ForEachObject(
        [&](SceneObject& o) {
            n += o.name == name;
            return false;
        },
        true);
    return n;
}

// A car that the test moves by hand, so it reads exactly the speed the test wants: its
// speed meter reads a frame's squared move over the frame time.
class ChainTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(3, "Chain");
        RegisterTile(host().assets());
    }

    ControllerChain& MakeTrack(std::size_t states, float speed, bool withCar = true) {
        SceneObject& root = SceneObject::Create("Tracked");
        // A physics car drops the clutch, and with no body or wheels nothing moves it but the test.
        auto& car = root.AddComponent<PhisicsCarBase>();
        cars.emplace_back(root.transform());
        return AddTrack(root, withCar ? &car : nullptr, states, speed);
    }

    // Frames of moving every car at a speed reading of `v`; returns after `done` holds, or the time.
    void Drive(float v, float seconds, const std::function<bool()>& done = {}) {
        const float step = std::sqrt(v * kFrame);
        for (float t = 0; t < seconds; t += kFrame) {
            for (auto& car : cars)
                if (car) car->SetPosition(car->position() + Vector3{step, 0, 0});
            Step(1);
            if (done && done()) return;
        }
    }

    // Seconds of driving at `v` until `tile` stands on `state`.
    float TimeTo(float v, const Transform& tile, const Transform& state) {
        int frames = 0;
        Drive(v, 60, [&] {
            ++frames;
            return At(tile, state);
        });
        return float(frames) * kFrame;
    }

    std::vector<host::Ref<Transform>> cars;
};

TEST_F(ChainTest, EachTileMovesOneStateFurtherEveryOneOverSpeedTimesPaceSeconds) {
    struct Case {
        float v, pace;
    };
    for (Case c : {Case{0.5f, 1}, Case{1, 2}, Case{6, 1}}) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " pace " << c.pace);
        ControllerChain& chain = MakeTrack(12, c.pace);
        Step(1);
        ASSERT_EQ(chain.chain.size(), 12u);
        const float segment = 1 / (c.v * c.pace);
        // The first segment targets each tile's own state: the chain stands until t reaches 1.
        Drive(c.v, segment * 0.9f);
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_TRUE(At(*chain.chain[k], *chain.chainStates[k])) << k;
        const Transform& tile = *chain.chain[0];
        const float toFirst = segment * 0.9f + TimeTo(c.v, tile, *chain.chainStates[1]);
        const float toSecond = TimeTo(c.v, tile, *chain.chainStates[2]);
        EXPECT_NEAR(toFirst, 2 * segment, 2 * kFrame + 1e-4f);
        EXPECT_NEAR(toSecond, segment, kFrame + 1e-4f);
        // Every tile keeps its place in the chain: tile k stands where tile 0 stood k states back.
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_TRUE(At(*chain.chain[k], *chain.chainStates[(k + 2) % 12])) << k;
        host::Destroy(chain.object().transform().parent()->object());
        Step(1);
    }
}

TEST_F(ChainTest, AStandingOrMissingVehicleFreezesTheChain) {
    ControllerChain& driven = MakeTrack(12, 1);
    ControllerChain& carless = MakeTrack(12, 1, false);
    Drive(6, 3);
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_TRUE(At(*carless.chain[k], *carless.chainStates[k])) << k;
        EXPECT_FALSE(At(*driven.chain[k], *driven.chainStates[k])) << k;
    }
    // The car stops: from its first still frame on, the chain holds where it is.
    Step(1);
    std::vector<Vector3> before;
    for (auto& tile : driven.chain)
        before.push_back(tile->localPosition());
    Step(120);
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(driven.chain[k]->localPosition(), before[k]) << k;
    EXPECT_EQ(driven.runningTiles(), 12);
    EXPECT_EQ(carless.runningTiles(), 12);
}

TEST_F(ChainTest, TheLastStateLeadsBackToTheFirst) {
    ControllerChain& chain = MakeTrack(3, 1);
    Step(1);
    const Transform& last = *chain.chain[2];
    // Its own state, then round to the first and on to the second, turned as each one.
    const float toFirst = TimeTo(6, last, *chain.chainStates[0]);
    EXPECT_NEAR(toFirst, 2.0f / 6, 2 * kFrame + 1e-4f);
    EXPECT_NEAR(TimeTo(6, last, *chain.chainStates[1]), 1.0f / 6, kFrame + 1e-4f);
    EXPECT_NEAR(TimeTo(6, last, *chain.chainStates[2]), 1.0f / 6, kFrame + 1e-4f);
    EXPECT_EQ(chain.runningTiles(), 3);
}

TEST_F(ChainTest, ALiveCopyOfAMovingTrackedCarCarriesItsOwnTilesAndMakesNoMore) {
    ControllerChain& chain = MakeTrack(12, 1);
    Drive(6, 1);
    SceneObject& copy = host::Instantiate(cars[0]->object());
    cars.emplace_back(copy.transform());
    Step(1);
    auto* copied = copy.GetComponentInChildren<ControllerChain>();
    ASSERT_NE(copied, nullptr);
    Drive(6, 2);
    for (ControllerChain* c : {&chain, copied}) {
        EXPECT_EQ(c->chain.size(), 12u);
        EXPECT_EQ(c->chainParent->childCount(), 12);
        EXPECT_EQ(c->runningTiles(), 12);
        for (auto& tile : c->chain)
            EXPECT_EQ(tile->parent(), c->chainParent.get());
    }
    EXPECT_NE(copied->chainParent.get(), chain.chainParent.get());
    EXPECT_EQ(copied->carBaseController.get(), copy.GetComponent<CarBaseController>());
    EXPECT_EQ(CountNamed("TrackTile(Clone)"), 24);
    // The copy's tiles walk with the copy.
    const Vector3 was = copied->chain[0]->localPosition();
    Drive(6, 0.5f);
    EXPECT_FALSE(copied->chain[0]->localPosition() == was);
}

TEST_F(ChainTest, ADestroyedTileEndsItsOwnRoutineOnly) {
    ControllerChain& chain = MakeTrack(12, 1);
    Drive(6, 1);
    host::Destroy(chain.chain[3]->object());
    Drive(6, 1);
    EXPECT_EQ(chain.runningTiles(), 11);
    EXPECT_EQ(chain.chainParent->childCount(), 11);
    const Vector3 was = chain.chain[4]->localPosition();
    Drive(6, 0.5f);
    EXPECT_FALSE(chain.chain[4]->localPosition() == was);
}

// A tractor on its track drives the endless road for ten minutes of game time.
class TrackedTractorTest : public vroomtest::PhysicsTruckTest {
protected:
    void SetUp() override {
        PhysicsTruckTest::SetUp();
        RegisterTile(host().assets());
        content::CarLook look = TruckLook({true, true, true, true}, {0.45f, 0.45f, 0.45f, 0.45f});
        host().assets().RegisterTemplate("ChainTest/Tractor", [look](SceneObject& root) {
            content::CarParts parts = content::BeginCar(root, look);
            content::FinishCar(root, look, parts);
            auto& car = content::AddPhysicsCar<TractorController>(root, parts, look);
            AddTrack(root, &car, 16, 40);
        });
    }
};

TEST_F(TrackedTractorTest, TheTilesStayOnePerStateOverTenMinutesOfDriving) {
    auto& tractor = PlaceVehicle<TractorController>("ChainTest/Tractor", false);
    auto* chain = tractor.object().GetComponentInChildren<ControllerChain>();
    ASSERT_NE(chain, nullptr);
    auto bounded = [&] {
        return chain->chain.size() == 16 && chain->chainParent->childCount() == 16 &&
               CountNamed("TrackTile(Clone)") == 16 && chain->runningTiles() == 16;
    };
    Step(1);
    ASSERT_TRUE(bounded());
    for (int minute = 0; minute < 10; ++minute) {
        SCOPED_TRACE(minute);
        const float x = tractor.transform().position().x;
        // Sampled each second: the walk repeats itself, so a whole minute can end where it began.
        int moved = 0;
        for (int second = 0; second < 60; ++second) {
            const Vector3 before = chain->chain[0]->localPosition();
            StepSeconds(1, 1.0f / 30);
            moved += !(chain->chain[0]->localPosition() == before);
        }
        ASSERT_TRUE(bounded());
        EXPECT_GT(tractor.transform().position().x, x + 60); // it drove on
        EXPECT_GT(moved, 30);
    }
}

// A tracked tractor of the test's own in a whole vehicle scene, with its garage and its levels.
struct Looks : vroomtest::PhysicsTruckTest {
    using PhysicsTruckTest::TruckLook;
};

const content::VehicleSceneSpec& TrackedSpec() {
    static const content::VehicleSceneSpec spec = [] {
        content::VehicleSceneSpec s;
        s.game = "ChainScene";
        s.map = GameName::Manipulator;
        s.car = Looks::TruckLook({true, true, true, true}, {0.45f, 0.45f, 0.45f, 0.45f});
        s.car.tuning = true;
        s.buildCar = [](SceneObject& root) {
            const content::CarLook& look = TrackedSpec().car;
            content::CarParts parts = content::BeginCar(root, look);
            content::FinishCar(root, look, parts);
            auto& car = content::AddPhysicsCar<TractorController>(root, parts, look);
            // The speed reading is a frame's squared move over its time, about 0.13 at this
            // tractor's pace: a pace of 40 walks a tile on about every 0.2 s.
            AddTrack(root, &car, 16, 40);
        };
        s.addPanel = [](SceneObject& main) {
            using P = TractorControlls;
            content::AddVehiclePanel<P>(
                main, {"Tracked",
                       {content::SpeedButton<P>([](P& p, bool on) { p.Turn(on); }), content::CallButton<P>(),
                        content::JumpButton<P>(), content::TuningButton<P>()}});
        };
        s.viewSize = 11;
        s.puzzle = {0.9f, 0.7f, 0.2f, 1};
        return s;
    }();
    return spec;
}

class TrackedSceneTest : public vroomtest::HostTest {
protected:
    static constexpr int kScene = 25;

    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        RegisterTile(host().assets());
        content::InstallVehicle(host(), TrackedSpec());
        host().scenes().Register(kScene, "Manipulator",
                                 [](host::Scene&) { content::BuildVehicleScene(TrackedSpec()); });
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(kScene), 1);
        // The app's back button, which the garage stands in for while it is open.
        auto& keeper = SceneObject::Create("BackButtonController");
        keeper.SetActive(false);
        keeper.AddComponent<BackButtonController>().buttonTemplate =
            host().assets().LoadTemplate("Shell/BackButton");
        keeper.SetActive(true);
        host().scenes().Load(kScene);
        Step();
        ASSERT_TRUE(StepUntil([this] {
            CarBaseController* car = Car();
            CarTuning* garage = host::FindComponent<CarTuning>();
            return car && car->object().activeInHierarchy() && garage && garage->ready() &&
                   car->tuning.get() == garage;
        }));
        StepSeconds(1);
    }

    static TractorController* Car() {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? dynamic_cast<TractorController*>(runner->carController()) : nullptr;
    }

    ::testing::AssertionResult Bounded(const ControllerChain& chain) {
        int named = CountNamed("TrackTile(Clone)");
        if (chain.chain.size() == 16 && chain.chainParent->childCount() == 16 && named == 16 &&
            chain.runningTiles() == 16)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << chain.chain.size() << " in the chain, " << chain.chainParent->childCount()
               << " under its parent, " << named << " in the scene, " << chain.runningTiles() << " running";
    }

    // Whether the chain and the car moved on over `seconds`.
    bool MovesOn(TractorController& car, const ControllerChain& chain, float seconds) {
        const Vector3 tile = chain.chain[0]->localPosition();
        const float x = car.transform().position().x;
        StepSeconds(seconds);
        return car.transform().position().x > x + 1 && !(chain.chain[0]->localPosition() == tile);
    }
};

TEST_F(TrackedSceneTest, ATuningVisitAndALevelResetKeepOneTilePerStateAndTheChainMovingAfter) {
    TractorController& car = *Car();
    auto& panel = *host::FindComponent<TractorControlls>();
    CarTuning& garage = *host::FindComponent<CarTuning>();
    ControllerChain& chain = *car.object().GetComponentInChildren<ControllerChain>();
    ASSERT_TRUE(Bounded(chain));
    ASSERT_TRUE(MovesOn(car, chain, 2));

    // A busy tractor stays on the road; a free one goes in.
    car.Jump();
    ASSERT_TRUE(car.inProcess());
    panel.Tuning();
    EXPECT_FALSE(car.InGarage);
    ASSERT_TRUE(
        StepUntil([&] { return !car.inProcess() && !car.JumpBehaviour()->injumpAniamtion; }, Seconds{5}));
    panel.Tuning();
    ASSERT_TRUE(car.InGarage);
    StepSeconds(2);
    EXPECT_TRUE(Bounded(chain));

    garage.Back();
    StepSeconds(0.5f);
    EXPECT_FALSE(car.InGarage);
    EXPECT_TRUE(Bounded(chain));
    EXPECT_TRUE(MovesOn(car, chain, 3));
    // Its wheels came back on their axles.
    for (auto& joint : car.wheelColliders) {
        Vector3 at = car.transform().InverseTransformPoint(joint->transform().position());
        EXPECT_NEAR(at.y, 0.45f, 0.2f) << joint->object().name;
    }

    host::FindComponent<ModuleLoader>()->ResetGame();
    StepSeconds(3);
    EXPECT_TRUE(Bounded(chain));
    EXPECT_TRUE(MovesOn(car, chain, 3));
}

} // namespace
