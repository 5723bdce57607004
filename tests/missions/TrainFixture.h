#pragma once
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/train/TrainContent.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneData.h"
#include "missions/train/TrainCarController.h"
#include "missions/train/TrainControll.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "tests/missions/VehicleGameFixture.h"
#include "tests/support/VehicleRoadFixture.h"

namespace missiontest {

// What the train tests read off a train.
struct TrainLook {
    static int Shown(const TrainCarController& t) { return int(t.charecters.size()) - t.CountFree(); }
    // Shows the first `n` seat figures, as passengers seated earlier would.
    static void Seat(TrainCarController& t, int n) {
        for (int i = 0; i < n && i < int(t.charecters.size()); ++i)
            if (auto* f = t.charecters[std::size_t(i)].get()) f->object().SetActive(true);
    }
    static int Trains() { return int(host::FindComponents<TrainCarController>(true).size()); }
};

// The shipped train and its panel on the train's own road (its passengers, its cave and its
// aquapark), wired as the scene set-up does: the parked train under "Cars" is handed the scene,
// shown and driven. No runner, no modes: the road and the panel alone.
class TrainTest : public vroomtest::VehicleRoadTest, public TrainLook {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::InstallTrain(host());
    }

    // With `passengers` the road offers only those (each its own template).
    TrainCarController& MakeTrain(const std::vector<std::string>& passengers = {}) {
        content::VehicleSceneSpec spec = content::train::Spec();
        if (!passengers.empty()) {
            spec.charecters.clear();
            for (const std::string& name : passengers)
                spec.charecters.push_back({name, host::Color::white()});
        }
        spec_ = spec;
        BuildRoad(spec_);
        panel = &content::train::AddTrainPanel(*camera);
        host::SceneObject& cars = host::SceneObject::Create("Cars");
        host::SceneObject* made = content::AddParkedCar(cars.transform(), spec_.CarTemplate(), "Train");
        float y = RoadY(0).value_or(0);
        made->transform().SetPosition({0, y + 0.3f, 0});
        train = made->GetComponent<TrainCarController>();
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = camera;
        data.InitControlls();
        data.indefeniteController = road;
        data.cars = {train};
        train->InitScene(data, {});
        made->GetComponent<host::Body>()->SetType(host::BodyType::Dynamic);
        made->SetActive(true);
        panel->ShowControlls();
        Step(2);
        return *train;
    }

    // The driven train, which a swap replaces.
    TrainCarController& Driven() const { return *panel->trainController; }
    // Names every seat figure of the driven train `name`.
    void NameSeats(const std::string& name) {
        for (auto& f : Driven().charecters)
            f->object().name = name;
    }
    // Presses Passenger and waits until the passenger is seated and the train drives on.
    ::testing::AssertionResult PickUp() {
        panel->GetCharecter();
        if (!StepUntil([&] { return Driven().inProcess(); }, Seconds{10}))
            return ::testing::AssertionFailure() << "no passenger came";
        if (!StepUntil([&] { return !Driven().inProcess(); }, Seconds{10}))
            return ::testing::AssertionFailure() << "the train stays busy";
        return ::testing::AssertionSuccess();
    }
    // Fills the driven train and presses Passenger: the swap starts.
    void StartSwap() {
        Seat(Driven(), int(Driven().charecters.size()));
        panel->GetCharecter();
    }
    ::testing::AssertionResult SwapDone() {
        if (!StepUntil([&] { return !panel->_inProcess; }, Seconds{30}))
            return ::testing::AssertionFailure() << "the swap never ends";
        return ::testing::AssertionSuccess();
    }
    float CameraX() const { return follow->CurrentPosition().x; }

    TrainCarController* train = nullptr; // the first train
    TrainControll* panel = nullptr;

private:
    content::VehicleSceneSpec spec_;
};

// The shipped train scene 12, opened as the menu opens it, its car puzzle solved, with the
// train driving.
class TrainGameTest : public VehicleGameTest, public TrainLook {
protected:
    void SetUp() override {
        VehicleGameTest::SetUp();
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(12), 1);
        Open(12);
        ASSERT_TRUE(StepUntil([] { return Train() && Train()->object().activeInHierarchy() && Panel(); }));
        StepSeconds(1.5f);
    }

    static SceneController* Runner() { return host::FindComponent<SceneController>(); }
    static TrainCarController* Train() {
        auto* runner = Runner();
        return runner ? dynamic_cast<TrainCarController*>(runner->carController()) : nullptr;
    }
    static TrainControll* Panel() { return host::FindComponent<TrainControll>(); }
    // A shown bar button by name.
    static host::SceneObject* Button(const std::string& name) {
        for (auto* b : host::FindComponents<ControllButton>())
            if (b->object().name == name && b->object().activeInHierarchy()) return &b->object();
        return nullptr;
    }
};

} // namespace missiontest
