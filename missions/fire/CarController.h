#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "missions/fire/FirePutOutBehavior.h"
#include "missions/fire/FireTaker.h"
#include "missions/fire/FireTypes.h"
#include "missions/fire/FiremanBehaviour.h"
#include "platform/audio/Audio.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

class FireControlls;
class GameSoundController;

// The fire truck: calls firemen onto its seats and puts out burning houses in a close-up.
// It has no namespace; the other vehicles' cars are in theirs.
class CarController : public CarBaseController {
public:
    CarController() = default;
    CarController(const CarController& other)
        : ITriggerCallBack(other), CarBaseController(other), friend_(other.friend_),
          friendsTransform(other.friendsTransform), roadPosition(other.roadPosition),
          prefabShine(other.prefabShine), fireShlang(other.fireShlang), charecters(other.charecters),
          fireSlangPrefab(other.fireSlangPrefab), fireSprayPrefab(other.fireSprayPrefab), face(other.face),
          fireSounds(other.fireSounds) {}

    host::Ref<host::Transform> home;   // the close-up stage, from the panel
    host::Ref<host::Transform> homeUI; // the close-up's tool panel, from the panel
    // The fireman templates still to be called, first first. Spelt with an underscore:
    // `friend` is a C++ keyword.
    std::vector<host::Ref<host::Transform>> friend_;
    host::Ref<host::Transform> friendsTransform; // the seats' parent
    host::Ref<host::Transform> roadPosition;
    host::Ref<host::Transform> prefabShine;
    host::AudioClip fireShlang;
    std::vector<host::Ref<host::Transform>> charecters; // the close-up figure templates
    host::Ref<host::Transform> fireSlangPrefab;         // the hose
    host::Ref<host::Transform> fireSprayPrefab;         // the extinguisher
    std::vector<host::Ref<host::Transform>> fireCharecter, friendCharecter;
    host::Ref<host::RectTransform> fireBackButton; // from the panel
    host::Ref<host::Image> face;
    host::Ref<FireControlls> carFireManager;
    FireSounds fireSounds;
    host::Ref<host::AudioSource> fireAudioSource;
    host::Ref<host::Transform> fireHomeCeneterPoint;
    float instrumentChangeTime = 0;
    FirePutOutIntrument instrument = FirePutOutIntrument::none;
    host::Ref<GameSoundController> gameSoundController;
    std::shared_ptr<FirePutOutBehavior> firePutOutBehavior;
    std::shared_ptr<FiremanBehaviour> firemanBehaviour;

    void InitScene(SceneData& sceneData, const std::vector<host::Ref<host::Transform>>& otherDATA) override;
    void AddBehaviours() override;
    void OnFrame() override;

    // The house button: a burning house on the road ahead, unless busy.
    void AddCharecter();
    // The fireman button, unless busy.
    void GetFriend();
    void HomeFireClear();
    void FireSp();
    void FireSprae();
    void LightOff();
    void ResetFriend();
};
