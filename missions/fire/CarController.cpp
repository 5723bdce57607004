/*
 * Ties the fire truck to its panel and its behaviours. InitScene finds the panel and exchanges
 * references with it, while AddBehaviours builds the close-up, the fireman handling and the taker
 * from the truck's fields and registers them. The button methods mainly pass on to the road or to
 * a behaviour, and do nothing while that target is missing. The close-up also gets its frame step
 * here, through OnFrame.
 */
#include "missions/fire/CarController.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "kit/sound/GameSoundController.h"
#include "missions/fire/FireControlls.h"
#include "platform/core/Host.h"

void CarController::InitScene(SceneData& sceneData,
                              const std::vector<host::Ref<host::Transform>>& otherDATA) {
    CarBaseController::InitScene(sceneData, otherDATA);
    FireControlls* panel = nullptr;
    // A panel on the camera's own object wins and controllsGameObject is the fallback. With
    // neither, home, homeUI and fireBackButton stay as they were.
    if (host::Camera* camera = sceneData.camera.get()) panel = camera->object().GetComponent<FireControlls>();
    if (!panel && sceneData.controllsGameObject)
        panel = sceneData.controllsGameObject->GetComponent<FireControlls>();
    if (!panel) return;
    // Has to come before SaveCar, which copies friend_ from the truck that _carController points
    // to.
    panel->_carController = this;
    carFireManager = panel;
    homeUI = panel->homeUI;
    fireBackButton = panel->fireBackButton;
    panel->carTuning = tuning;
    gameSoundController = dynamic_cast<GameSoundController*>(sceneData.gameSoundController.get());
    panel->SaveCar();
    home = panel->home;
}

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    firePutOutBehavior = std::make_shared<FirePutOutBehavior>(
        *this, *this, fireSounds.homeFire, fireSounds.extinguisher, fireSlangPrefab.get(),
        fireSprayPrefab.get(), home.get(), homeUI.get(), fireBackButton.get(), charecters, prefabShine.get(),
        host::FindComponent<CameraFollowController>(true));
    firemanBehaviour =
        std::make_shared<FiremanBehaviour>(*this, indefeniteController.get(), friendsTransform.get());
    // The callback looks the truck up through this Ref when it is called, so it does nothing once
    // the truck is gone.
    host::Ref<CarController> self(this);
    // Built last, because it takes the close-up's raw pointer and the friendCharecter list from
    // firemanBehaviour.
    auto taker = std::make_shared<FireTaker>(
        *this, transform(), engineControlls, _jumpbehavior, clutch, true, firePutOutBehavior.get(),
        firemanBehaviour->friendCharecter, *this, [self] {
            // A call mission learns here that the fire is out.
            if (CarController* truck = self.get())
                truck->OnTriggerCall(TakeIteam(nullptr, RoadItemType::charecter));
        });
    taker->carBaseController = this;
    taker->OnTake.Add(*this, [](TakeIteam) {});
    takeBehaviour = taker;
    AddProcessBehavour(firemanBehaviour);
    AddProcessBehavour(firePutOutBehavior);
    AddProcessBehavour(taker);
}

void CarController::OnFrame() {
    CarBaseController::OnFrame();
    if (firePutOutBehavior) firePutOutBehavior->Update();
}

void CarController::AddCharecter() {
    if (inProcess()) return;
    if (auto* road = indefeniteController.get()) road->AddCharecter(10, takeBehaviour, nullptr);
}

void CarController::GetFriend() {
    if (inProcess()) return;
    if (firemanBehaviour) firemanBehaviour->GetFriend();
}

void CarController::HomeFireClear() {
    if (firePutOutBehavior) firePutOutBehavior->HomeFireClear();
}

void CarController::FireSp() {
    if (firePutOutBehavior) firePutOutBehavior->FireSp();
}

void CarController::FireSprae() {
    if (firePutOutBehavior) firePutOutBehavior->FireSprae();
}

void CarController::LightOff() {
    TurnOnMig();
}

void CarController::ResetFriend() {
    if (firemanBehaviour) firemanBehaviour->ResetFriend();
}
