#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/car/CarConfig.h"
#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "driving/car/CarStateSystem.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/car/GroundSonar.h"
#include "driving/car/HornBehaviour.h"
#include "driving/car/JumpBehaviour.h"
#include "driving/car/ObjectiveFocuseBehavior.h"
#include "driving/car/ProcessObserver.h"
#include "driving/car/SpeedMeter.h"
#include "driving/car/WheelBehavior.h"
#include "driving/controls/IControlls.h"
#include "driving/effects/IEffect.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneData.h"
#include "driving/spawning/Collector.h"
#include "driving/taking/TakeBehaviour.h"
#include "driving/taking/TakeIteam.h"
#include "kit/night/NightModeController.h"
#include "kit/skeleton/SkeletonAnimator.h"
#include "platform/animation/Skeleton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "workshop/CarTuning.h"
#include "workshop/DurtController.h"

// The driven vehicle of a road game. It builds its behaviour parts in its creation step,
// ticks them every frame and physics step in list order, relays effect-zone contacts,
// keeps the one-shot take callback and wires itself into the scene. It drives by itself:
// the motor is on from the creation step, the speed button only switches nitro.
class CarBaseController : public host::Component, public virtual ITriggerCallBack {
public:
    CarBaseController();
    // A copy takes the authored references and values; its parts are built anew when it
    // is created.
    CarBaseController(const CarBaseController& other);
    ~CarBaseController() override;

    // --- authored -------------------------------------------------------------------
    host::Ref<host::Body> _rigidbody;
    host::Ref<host::Collider> _collider;
    host::Ref<host::AudioSource> _audioSource;
    host::Ref<host::Skeleton> _carSkeleton; // optional
    host::Ref<DurtController> _durtController;
    host::Ref<host::Renderer> _renderer; // the skeletal body's
    host::Ref<host::SpriteRenderer> _spriteRenderer;
    host::Ref<host::SceneObject> _flasher; // its first child is the light TurnOnMig toggles
    host::Ref<host::Renderer> _elementsMask, _mask;
    host::Ref<host::Transform> _body;
    host::Ref<Collector> collector;
    host::Ref<IControlls> controlls;
    host::Ref<host::Component> howToPlayController; // the vehicle game's hint hand
    host::Ref<host::Component> GameSound;           // the scene's named-sound player
    host::Ref<host::Transform> bubbles;
    host::Ref<CarTuningRuntime> carTuningRuntime;
    host::Ref<CarTuning> tuning;
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<host::Transform> light;               // or the descendant "Light"
    host::Ref<host::Transform> objectiveFocusPoint; // or the descendant "ObjectivePoint"
    host::Ref<host::Transform> center;
    std::vector<host::Ref<host::SpriteRenderer>> runtimeTuningWheels;
    host::Ref<host::SpriteRenderer> fakeBody;
    std::vector<host::Vector3> path;
    std::vector<host::Ref<host::Transform>> _carCharecters;
    host::Ref<NightModeController> _nightModeController;
    host::Ref<host::SpriteRenderer> _tuningBody;
    std::vector<host::Ref<host::Transform>> wheels;
    std::vector<host::Ref<host::WheelJoint>> _phisicsWheels;
    host::Ref<IEffect> effector; // the effect zone last entered
    bool awakeIsMade = false;
    host::Ref<host::Renderer> stikerMask;
    bool InGarage = false;
    bool _update = true; // the parts are ticked
    host::AnimationCurve upCurve, rightCurve;

    // --- events ---------------------------------------------------------------------
    host::Event<> OnUpdate, OnFixedUpdate;
    host::Event<> OnAddToWash, OnAddToTune;
    host::Event<> OnNitro;
    host::Event<float> OnFallToGround; // a landing, with the vertical velocity
    host::Event<> OnFreeFall;

    // --- parts ----------------------------------------------------------------------
    std::shared_ptr<HornBehaviour> hornBehaviour;
    std::vector<std::shared_ptr<ICarBehaviour>> behaviours;
    std::shared_ptr<ProcessObserver> processObserver;
    std::shared_ptr<GroundSonar> groundSonar;
    std::shared_ptr<TakeBehaviour> takeBehaviour;
    std::shared_ptr<::JumpBehaviour> _jumpbehavior;
    std::shared_ptr<ClutchBehaviour> clutch;
    std::shared_ptr<CarStateSystem> _stateSystem;
    std::shared_ptr<SpeedMeter> _speedMeter;
    std::shared_ptr<CarSkeletonAnimator> _skeletonAnimator;
    std::shared_ptr<CarEngineControll> engineControlls;
    CarConfig config{0, 0};
    std::shared_ptr<CarEngine> _engine;
    bool hideRuntime = true;
    bool isSceneInited = false;

    // --- read-only properties -------------------------------------------------------
    bool motor() const { return _engine && _engine->motor; }
    bool nitro() const { return _engine && _engine->nitro; }
    bool superNitro() const { return _engine && _engine->superNitro; }
    float m_speed() const { return _engine ? _engine->m_speed() : 0; }
    float currentSpeed() const { return InGarage || !_speedMeter ? 0 : _speedMeter->_speed(); }
    float GetSpeed() const { return currentSpeed(); }
    bool inProcess() const { return processObserver && processObserver->IsInProcess(); }
    bool nonProcessingMission() const {
        return processObserver && processObserver->IsInProcessWithNonprocess();
    }
    ::JumpBehaviour* JumpBehaviour() const { return _jumpbehavior.get(); }
    host::Renderer* elementMask() const { return _elementsMask.get(); }
    host::Renderer* mask() const { return _mask.get(); }
    host::SceneObject* flasher() const { return _flasher.get(); }
    host::Renderer* renderer() const { return _renderer.get(); }
    host::SpriteRenderer* spriteRenderer() const { return _spriteRenderer.get(); }
    host::AudioSource* audioSource() const { return _audioSource.get(); }
    host::Collider* collider() const { return _collider.get(); }
    host::Body* rigidbody() const { return _rigidbody.get(); }
    DurtController* durtController() const { return _durtController.get(); }
    host::Transform* body() const { return _body.get(); }
    const std::vector<host::Ref<host::WheelJoint>>& phisicsWheels() const { return _phisicsWheels; }

    // --- virtual operations ---------------------------------------------------------
    TakeCallBack triggerCallBack() const override { return triggerCallBack_; }
    void SetTriggerCallBack(TakeCallBack callBack) override { triggerCallBack_ = std::move(callBack); }
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(host::Collider& other) override;
    virtual void ConfigSettings();
    // Arms the one-shot take callback, replacing an armed one.
    void AddTriggerCallBack(TakeCallBack action) override { triggerCallBack_ = std::move(action); }
    virtual void AddBehaviours();
    virtual void InitScene(SceneData& sceneData, const std::vector<host::Ref<host::Transform>>& otherDATA);
    // The speed button: nitro on or off, unless the car is busy with something that blocks.
    virtual void MotorTurn(bool mot);
    void OnPhysicsStep() override;
    void OnDestroy() override;

    // --- operations -----------------------------------------------------------------
    void ForceAwake();
    // Runs the armed take callback once; the slot is cleared before it runs, so a callback
    // that arms the next one keeps it.
    void OnTriggerCall(TakeIteam iteam);
    void OnTriggerCall() { OnTriggerCall(TakeIteam()); }
    void AddProcessBehavour(std::shared_ptr<IProcessBehaviour> process);
    void Jump();
    void Horn();
    void ObjectiveConfig(float nitroFocusDistance, float normalFocusDistance);
    void SetNonStateAnimation(bool enabled);
    void CalculateObjectivePosition();
    void TurnOnMig();
    void TurnLight(bool on);
    void OnWashOrTune();
    host::Routine IEGoOutOfCamera();
    void Breaking();
    void CarActivate(bool activate);
    host::Vector2 GetVelocityVector() const;
    TakeBehaviour* GetTaker() const { return takeBehaviour.get(); }
    void SetFakeBody();

private:
    void Awake();
    host::Routine BreakingRoutine();
    TakeCallBack triggerCallBack_;
};
