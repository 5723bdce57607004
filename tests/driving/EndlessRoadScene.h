#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "content/road/RoadContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/camera/PerspectiveMove.h"
#include "driving/controls/ControllsBase.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneData.h"
#include "driving/taking/TakeBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "tests/support/DrivingFixture.h"

namespace vroomtest {

// A vehicle's taker that records what it reached. With `release` it finishes the work at
// once: the car drives on and the armed take callback runs.
struct RecordingTaker : TakeBehaviour {
    using TakeBehaviour::TakeBehaviour;
    std::vector<host::Transform*> charecters, places;
    bool release = false;
    CarBaseController* car = nullptr;

    void OnCharecter(host::Transform* c) override {
        charecters.push_back(c);
        Done(TakeIteam(c, RoadItemType::charecter));
    }
    void OnPlace(host::Transform* p) override {
        places.push_back(p);
        Done(TakeIteam(p, RoadItemType::place));
    }
    void Done(TakeIteam iteam) {
        if (!release) return;
        isTaking = false;
        TurnOn();
        if (car) car->OnTriggerCall(iteam);
    }
};

// A vehicle panel without vehicle work of its own.
class TestControlls : public ControllsBase<CarBaseController> {
public:
    int triggerActions = 0;
    void Signal() override {}
    void Siren() override {}
    void Dance() override {}
    void Tuning() override {}
    void Wash() override {}

protected:
    void OnTriggerActionDone(TakeIteam) override { ++triggerActions; }
};

// A road-game scene: the follow camera on the main camera, the endless road following it and
// a car with a recording taker wired into both, plus a control panel with a button bar.
class EndlessRoadTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        content::InstallRoad(host());
        host::Screen::SetSize(1920, 1080);
    }

    // The camera and the road, started (four pieces laid).
    void BuildRoad(std::function<void(IndefeniteController&)> author = nullptr) {
        host::SceneObject& cam = host::SceneObject::Create("MainCamera");
        follow = &content::AddFollowCamera(cam);
        host::SceneObject& roadObject = host::SceneObject::Create("Road");
        road = &content::AddEndlessRoad(roadObject);
        if (author) author(*road);
        Step(1);
    }

    // Everything: the road, then the car standing on it at x 0, wired as a scene runner does.
    void BuildScene(std::function<void(IndefeniteController&)> author = nullptr) {
        BuildRoad(std::move(author));
        BuildPanel();
        float y = RoadY(0).value_or(0);
        car = &SpawnCar({0, y + 0.3f, 0});
        taker = std::make_shared<RecordingTaker>(*car, car->transform(), car->engineControlls,
                                                 car->_jumpbehavior, car->clutch, false);
        taker->car = car;
        car->takeBehaviour = taker;
        car->AddProcessBehavour(taker);
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = &panel->object();
        data.InitControlls();
        data.indefeniteController = road;
        car->InitScene(data, {});
        Step(1);
    }

    // A panel under a screen canvas with the Speed, Mission, Action and Jump buttons.
    void BuildPanel() {
        host::SceneObject& canvas = host::SceneObject::Create("Canvas");
        canvas.AddComponent<host::Canvas>();
        host::SceneObject& ui = host::SceneObject::Create("Controls", &canvas.transform());
        auto& uiRect = ui.AddComponent<host::RectTransform>();
        host::SceneObject& bar = host::SceneObject::Create("Bar", &ui.transform());
        auto& buttons = bar.AddComponent<ControlButtonsController>();
        for (ControllButtonType type : {ControllButtonType::Speed, ControllButtonType::Mission,
                                        ControllButtonType::Action, ControllButtonType::Jump}) {
            host::SceneObject& b = host::SceneObject::Create("Button", &bar.transform());
            b.AddComponent<host::RectTransform>();
            b.AddComponent<host::Image>();
            auto& click = b.AddComponent<host::Button>();
            auto& cb = b.AddComponent<ControllButton>();
            cb.controllButtonType = type;
            cb.button = click;
            buttons.controllButtons.emplace_back(cb);
            if (type == ControllButtonType::Mission || type == ControllButtonType::Jump) b.SetActive(false);
        }
        host::SceneObject& panelObject = host::SceneObject::Create("Panel");
        panel = &panelObject.AddComponent<TestControlls>();
        panel->mainUI = uiRect;
        panel->controlButtonsController = buttons;
        panel->jumpButton =
            buttons.GetButton(ControllButtonType::Jump)->object().GetComponent<host::RectTransform>();
        panel->missionButton = buttons.GetButton(ControllButtonType::Mission)->ClickButton();
    }

    ControllButton* Button(ControllButtonType type) {
        return panel->controlButtonsController->GetButton(type);
    }

    // The x of the newest piece's right end.
    float RoadEnd() const { return road->road()->lastRoad()->GetRightConnectPoint()->position().x; }
    // The world x of the screen's right edge.
    static float ScreenRight() {
        host::Camera* cam = host::Camera::main();
        return cam->ScreenToWorldPoint({cam->pixelWidth(), cam->pixelHeight(), 0}).x;
    }
    float CarX() const { return car->transform().position().x; }

    CameraFollowController* follow = nullptr;
    IndefeniteController* road = nullptr;
    CarBaseController* car = nullptr;
    TestControlls* panel = nullptr;
    std::shared_ptr<RecordingTaker> taker;
};

} // namespace vroomtest
