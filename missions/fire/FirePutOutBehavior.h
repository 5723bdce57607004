#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "missions/fire/FireController.h"
#include "missions/fire/FireTypes.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

class CameraFollowController;
class CarBaseController;
class GameSoundController;
class IControlls;

// The house fire close-up of the fire engine: a big copy of the burning house on a stage,
// the figures with their tools before it, sprayed by finger or by themselves. The truck
// owns it, runs its frame step and hosts its routines.
class FirePutOutBehavior : public IProcessBehaviour, public host::Tracked {
public:
    FirePutOutBehavior(host::Component& mono, CarBaseController& truck, host::AudioClip fire,
                       host::AudioClip spray, host::Transform* hose, host::Transform* extinguisher,
                       host::Transform* stage, host::Transform* toolPanel, host::RectTransform* backButton,
                       std::vector<host::Ref<host::Transform>> figures, host::Transform* shine,
                       CameraFollowController* cameraFollow);

    bool puttingOut = false; // a tool is in hand
    bool came = false;
    bool autoPuttingOut = true; // never changed
    bool autoStart = false;
    host::Ref<host::Transform> home;                  // the stage
    host::Ref<host::Transform> homeUI;                // the tool panel
    host::Ref<host::Transform> fireHomeTransform;     // the burning house on the road
    host::Ref<host::Transform> fireHomeFullTransform; // its copy on the stage
    float fireHome = 1;
    host::Ref<host::Transform> prefabShine;
    host::Ref<CameraFollowController> cameraFollow;
    std::vector<host::Ref<host::Transform>> charecters; // figure templates
    host::Ref<host::Transform> fireSlangPrefab, fireSprayPrefab;
    std::vector<host::Ref<host::Transform>> fireCharecter; // figures on the stage
    TransformList friendCharecter;                         // the firemen aboard, shared
    host::Ref<host::RectTransform> fireBackButton;
    FireSounds fireSounds;
    host::Ref<host::AudioSource> fireAudioSource;
    host::Ref<host::Transform> fireHomeCeneterPoint;
    std::vector<host::Ref<host::Transform>> instruments;
    std::vector<host::Ref<host::ParticleSystem>> instrumentsParticle;
    host::AudioClip currentAudioClip;
    host::Ref<GameSoundController> gameSoundController;
    host::Bounds homeBounds;
    host::Ref<host::Transform> homeTransform;
    std::vector<host::Ref<FireController>> fireControllers;
    float instrumentChangeTime = 0;
    host::Ref<host::Transform> mig;
    FirePutOutIntrument instrument = FirePutOutIntrument::none;
    bool inPuttingOutProcess = false;
    float lastInstrumentChange = 0;
    std::function<void()> waiting;
    host::Ref<host::Body> _rigidbody;
    std::vector<host::Ref<host::Transform>> wheels;
    host::Ref<IControlls> controlls;
    host::Ref<host::Transform> _body;
    std::shared_ptr<CarEngineControll> engineControlls;
    host::Ref<host::Component> howToPlayController; // nothing sets it
    host::Ref<host::Component> mono;                // the truck: hosts the routines
    std::function<void()> OnDone;
    std::vector<host::Vector3> firePosition;
    bool backed = false;

    bool inProcess() const override { return inPuttingOutProcess; }
    void SetInProcess(bool) {}

    // Opens a close-up on `house`. `onGone` (ours) runs instead when the house is gone by the
    // time the close-up would open, so the truck does not stand busy for good.
    void Start(host::Transform& house, TransformList firemen, host::Transform* stage,
               std::function<void()> onDone, std::function<void()> onGone = {});
    void FireSp();        // the hose button
    void FireSprae();     // the extinguisher button
    void HomeFireClear(); // the back button
    void Update();        // the frame step; the truck calls it

    // No caller: kept for completeness.
    void FirePutOut(host::Transform& spray, bool on);
    void FirePutOut(host::Transform& spray, float time);
    void LightOff();
    host::Routine WhileWait(std::function<bool()> condition, std::function<void()> action);
    void OnPhysicsStep() {}

    // Where the back button sits for a screen of this height over width.
    static host::Vector2 BackButtonCorner(float screenHeightOverWidth);

private:
    void HomeFire();
    void CreateFigures();
    void ChooseInstrument(FirePutOutIntrument tool, host::Transform* prefab);
    void StartSpraying(bool walk);
    void Aim(host::Vector3 target, bool automatic);
    void DoneWithFire();
    void DoneHomeFire();
    void DestroyFigures();
    void PlaceBackButton();
    void TakeTruckParts();
    static host::Routine Opening(host::Ref<FirePutOutBehavior> self, int session);
    static host::Routine TimedPutOut(host::Ref<FirePutOutBehavior> self, host::Ref<host::Transform> spray,
                                     float time, int session);

    host::Ref<CarBaseController> truck_;
    std::function<void()> onGone_;
    host::Ref<host::Transform> chars_; // the figures' parent, "Chars"
    int session_ = 0;                  // counts close-ups, so a late step of one leaves the next alone
    bool closed_ = true;               // closes once per close-up
    bool ending_ = false;              // the end test has passed; the close follows
};
