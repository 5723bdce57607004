#include "missions/fire/FirePutOutBehavior.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/IControlls.h"
#include "kit/sound/GameSoundController.h"

FirePutOutBehavior::FirePutOutBehavior(host::Component& mono, CarBaseController& truck, host::AudioClip fire,
                                       host::AudioClip spray, host::Transform* hose,
                                       host::Transform* extinguisher, host::Transform* stage,
                                       host::Transform* toolPanel, host::RectTransform* backButton,
                                       std::vector<host::Ref<host::Transform>> figures,
                                       host::Transform* shine, CameraFollowController* cameraFollow)
    : home(stage), homeUI(toolPanel), prefabShine(shine), cameraFollow(cameraFollow),
      charecters(std::move(figures)), fireSlangPrefab(hose), fireSprayPrefab(extinguisher),
      friendCharecter(std::make_shared<std::vector<host::Ref<host::Transform>>>()),
      fireBackButton(backButton), fireSounds{std::move(fire), std::move(spray)}, mono(mono) {
    _rigidbody = truck.rigidbody();
    wheels = truck.wheels;
    controlls = truck.controlls;
    engineControlls = truck.engineControlls;
    gameSoundController = dynamic_cast<GameSoundController*>(truck.GameSound.get());
    _body = truck.body();
}

void FirePutOutBehavior::Start(host::Transform& house, TransformList firemen, host::Transform*,
                               std::function<void()> onDone, std::function<void()>) {
    if (firemen) friendCharecter = std::move(firemen);
    fireHomeTransform = house;
    if (engineControlls) engineControlls->TurnOff();
    OnDone = std::move(onDone);
}

void FirePutOutBehavior::FireSp() {}

void FirePutOutBehavior::FireSprae() {}

void FirePutOutBehavior::HomeFireClear() {}

void FirePutOutBehavior::Update() {}

void FirePutOutBehavior::FirePutOut(host::Transform&, bool) {}

void FirePutOutBehavior::FirePutOut(host::Transform&, float) {}

void FirePutOutBehavior::LightOff() {}

host::Routine FirePutOutBehavior::WhileWait(std::function<bool()>, std::function<void()>) {
    co_return;
}

host::Vector2 FirePutOutBehavior::BackButtonCorner(float) {
    return {};
}
