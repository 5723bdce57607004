#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "kit/hints/HowToPlay.h"
#include "kit/sound/GameSoundController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "workshop/DurtController.h"
#include "workshop/TransfromState.h"
#include "workshop/wash/StarLockManager.h"
#include "workshop/wash/WashingCostTab.h"
#include "workshop/wash/WashingGiraff.h"

class CarBaseController;
class CarDrivingSwitcher;
class Instrument;
class Shine;
class Soup;
class SpreyController;

// The scene's wash entry: the vehicle panels send their car here.
class WashingController : public host::Component {
public:
    host::Ref<CarBaseController> car;
    host::Ref<SpreyController> spreyController;
    float scale = 1;        // authored: the car's scale at the wash
    float height = 0;       // authored: the car's height above the wash floor
    float zoom = 1;         // authored; unused
    host::Sprite changeCar; // authored; unused
    bool bodyHide = false;  // authored: handed to the driving switcher

    static bool& inWashingField();

    // The panels' entry: nothing while the road game is stopped.
    void WashGame();
    // False, changing nothing, for a busy or jumping car or a stopped road game.
    bool WashGame(bool r);
    void WashGameMulti(std::vector<host::Ref<host::Transform>> cars, std::function<void()> onStart);
};

// What one visit builds. A copy of the station (its template clone) starts without a visit.
struct WashVisit {
    WashVisit();
    WashVisit(const WashVisit&);
    WashVisit& operator=(const WashVisit&) = delete;
    ~WashVisit();

    std::vector<std::unique_ptr<Instrument>> instruments; // the five tools, in icon order
    std::unique_ptr<Shine> shine;
    std::unique_ptr<CarDrivingSwitcher> drivingSwitcher;
};

// The wash station: parks the car on its stage, offers the five tools and hands the car back.
class SpreyController : public host::Component, public WashVisit {
public:
    host::Ref<host::Transform> floor;
    host::Ref<host::Transform> backStuff;
    std::vector<host::Ref<host::Transform>> instrumentIcons; // sponge, spray, brush, hose, dryer
    host::Ref<host::Transform> car;
    std::vector<host::Ref<host::Transform>> cars;
    host::Ref<CarBaseController> carController;
    host::Ref<host::Transform> carPoint;
    host::Ref<host::Transform> mask;
    host::Ref<host::Transform> soup;
    host::Ref<host::Transform> paritcle;
    host::Ref<host::Transform> bubble;
    host::Ref<host::Transform> durt;
    host::Ref<host::Transform> spreyTransform;
    host::Ref<host::Transform> water;
    int currnetInstrument = -1;
    host::Ref<host::Transform> brush;
    host::Ref<host::Transform> brushMask;
    host::Ref<host::Transform> shlang;
    host::Ref<host::Transform> drayer;
    TransfromState carState;
    host::Ref<CameraFollowController> cameraFollow;
    host::Ref<host::Transform> cameraWashingPoint;
    float washingHaight = 0;
    host::Ref<host::Transform> carConvasControls; // the control panel's interface object
    host::Ref<HowToPlay> howToPlay;
    std::vector<host::AudioClip> audioClip;
    host::Ref<host::Component> gameSoundController; // the scene's named-sound player
    host::Ref<host::Transform> shineTransform;
    host::Ref<host::RectTransform> backButton;
    bool carHide = false;
    float randomTime = 0;
    std::function<void()> action; // run after every hand-back
    host::Ref<host::SpriteRenderer> fox;
    host::Ref<host::SpriteRenderer> giraff;
    host::Ref<host::SpriteRenderer> lights;
    host::Ref<DurtController> durtController;
    host::Ref<WashingGiraff> washingGiraff;
    host::Ref<StarLockManager> starLockManager;
    host::Ref<WashingCostTab> washingCostTab;
    bool meshRendererChange = false;
    host::Ref<host::RectTransform> backButtonRectTransform;
    Soup* soupInstrument = nullptr; // one of `instruments`
    bool isPlayingjoySound = false;

    void AddCarToWash(host::Transform& car, float scale, float height, float zoom, host::Sprite sprite,
                      bool carHide, bool parent);
    void AddCarToWash(std::vector<host::Ref<host::Transform>> car, float scale, float height, float zoom,
                      host::Sprite sprite, bool carHide, bool parent);
    void CarSet(float scale, float height, float zoom, host::Sprite sprite, bool carHide);
    void SeviceInit();
    // The wash's back button; a press while the car is being handed back does nothing.
    void BackToCar();
    void BackToCarFromIE();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void SetAnimals();
    void CreateWindows();
    void SelectInstrument(int index);
    void PlayJoy();
    void ShineTrigger();
    void ShowBackButton(bool show);
    void DropTools();
    host::Routine IEBackToCar();
    host::Routine IECarEnableing();

    bool leaving_ = false; // a hand-back is under way
    int visit_ = 0;        // counts the arrivals, so a late step of one visit spares the next
};
