/*
 * Runs a car from creation to teardown. Awake builds the parts once, the frame and physics steps
 * tick them, and the operations pass requests on to the part concerned. Speed is the shared state:
 * the switch panel sets flags on a single CarEngine, the engine eases its number, and the clutch
 * turns that number into movement. Jump, Horn and MotorTurn test their part for null, so calling
 * them before Awake does nothing. InitScene is a separate step that links the car with the
 * controllers of a scene.
 */
#include "driving/car/CarBaseController.h"

#include <cstdio>
#include <string>

#include "driving/car/CarSound.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {
// %g drops trailing zeros, so 15 is logged as "15" where std::to_string would give "15.000000".
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
} // namespace

CarBaseController::CarBaseController() = default;

// Members left out of this list start at their defaults. awakeIsMade is false, so the copy goes
// through its own Awake, and the parts stay null instead of being shared with the source car.
// Event subscribers and an armed take callback stay behind too. A new authored field has to be
// added here by hand, or copies lose it.
CarBaseController::CarBaseController(const CarBaseController& o)
    : ITriggerCallBack(o), host::Component(o), _rigidbody(o._rigidbody), _collider(o._collider),
      _audioSource(o._audioSource), _carSkeleton(o._carSkeleton), _durtController(o._durtController),
      _renderer(o._renderer), _spriteRenderer(o._spriteRenderer), _flasher(o._flasher),
      _elementsMask(o._elementsMask), _mask(o._mask), _body(o._body), collector(o.collector),
      controlls(o.controlls), howToPlayController(o.howToPlayController), GameSound(o.GameSound),
      bubbles(o.bubbles), carTuningRuntime(o.carTuningRuntime), tuning(o.tuning),
      indefeniteController(o.indefeniteController), light(o.light),
      objectiveFocusPoint(o.objectiveFocusPoint), center(o.center),
      runtimeTuningWheels(o.runtimeTuningWheels), fakeBody(o.fakeBody), path(o.path),
      _carCharecters(o._carCharecters), _nightModeController(o._nightModeController),
      _tuningBody(o._tuningBody), wheels(o.wheels), _phisicsWheels(o._phisicsWheels),
      stikerMask(o.stikerMask), InGarage(o.InGarage), _update(o._update), upCurve(o.upCurve),
      rightCurve(o.rightCurve), hideRuntime(o.hideRuntime) {}

CarBaseController::~CarBaseController() = default;

// --- creation ---------------------------------------------------------------------------

void CarBaseController::OnCreate() {
    Awake();
}

void CarBaseController::ForceAwake() {
    Awake();
}

void CarBaseController::Awake() {
    // ForceAwake may build the car ahead of OnCreate; the later call then returns here and does
    // not replace parts that others already hold.
    if (awakeIsMade) return;
    // Has to exist before AddBehaviours, which registers the jump with it without a null check.
    processObserver = std::make_shared<ProcessObserver>();
    // Comes before AddBehaviours because the engine copies config when it is constructed; a later
    // change to the car's config does not reach that copy.
    ConfigSettings();
    host::Log::Info("NightModeTurnOn");
    if (!_nightModeController) {
        _nightModeController = NightModeController::instante();
        if (_nightModeController)
            _nightModeController->ModeChanged.Add(*this, [this](bool on) { TurnLight(on); });
    }
    if (!light)
        if (auto* found = TransformUtility::Find("Light", &transform())) light = &found->transform();
    // Also has to precede AddBehaviours, where the focus part is handed objectiveFocusPoint.
    CalculateObjectivePosition();
    if (_rigidbody) _rigidbody->SetCenterOfMass({0, 2});
    behaviours.clear();
    AddBehaviours();
    if (engineControlls) engineControlls->TurnOn();
    collector = GetComponent<Collector>();
    awakeIsMade = true;
}

void CarBaseController::ConfigSettings() {
    // CarConfig scales the second value by 1.3, so the car cruises at 15 and nitro adds 13, for a
    // target of 28.
    config = CarConfig(15, 10);
}

void CarBaseController::AddBehaviours() {
    groundSonar = std::make_shared<GroundSonar>(transform(), _rigidbody.get());
    // Every subscriber of the car hears each landing, also one that came after the car.
    groundSonar->OnFallToGround.Add([this](float vy) { OnFallToGround.Raise(vy); });
    if (_carSkeleton) _skeletonAnimator = std::make_shared<CarSkeletonAnimator>(_carSkeleton.get());
    _engine = std::make_shared<CarEngine>(config);
    clutch = std::make_shared<ClutchBehaviour>(_rigidbody.get(), _engine, this);
    engineControlls = std::make_shared<CarEngineControll>(_engine);
    auto wheel = std::make_shared<WheelBehavior>(wheels, _phisicsWheels, _engine);
    _speedMeter = std::make_shared<SpeedMeter>(transform());
    _jumpbehavior = std::make_shared<::JumpBehaviour>(*this, upCurve, rightCurve);
    processObserver->AddProcess(_jumpbehavior);
    auto focus = std::make_shared<ObjectiveFocuseBehavior>(objectiveFocusPoint, _engine, config);
    // Without a skeleton _stateSystem stays null, so such a car gets no state sounds, no engine
    // pitch and no OnNitro from here.
    if (_carSkeleton) {
        _stateSystem =
            std::make_shared<CarStateSystem>(_engine, _skeletonAnimator, _audioSource, config, GameSound);
        _stateSystem->OnNitro.Add([this] { OnNitro.Raise(); });
    }
    // List order is tick order: the engine stands before the clutch so that the move uses the
    // speed eased in the same frame. ObjectiveConfig also searches this list for the focus part.
    behaviours = {_speedMeter, focus, _engine, clutch, wheel};
    hornBehaviour = std::make_shared<HornBehaviour>(*this);
}

// --- steps ------------------------------------------------------------------------------

void CarBaseController::OnFrame() {
    // Ticked apart from the list, so it keeps running when _update is off. Coming first, it sees
    // the speed the engine reached on its previous tick.
    if (_stateSystem) _stateSystem->OnFrame();
    if (host::Input::GetKeyDown("K")) Breaking();
    // Each part is held by a copied shared_ptr during its own tick, but the list itself must not
    // change while it is being walked.
    if (_update)
        for (auto b : behaviours)
            b->OnFrame();
    OnUpdate.Raise();
}

void CarBaseController::OnPhysicsStep() {
    // The first call fetches the hook and the second runs it. Asking on each physics step lets a
    // change of the global flag reach a source that is already playing.
    if (_audioSource && CarSound::globalMute()) _audioSource->mute = CarSound::globalMute()();
    if (groundSonar) groundSonar->GroundCheck();
    if (_update)
        for (auto b : behaviours)
            b->OnPhysicsStep();
    OnFixedUpdate.Raise();
}

void CarBaseController::OnTriggerEnter(host::Collider& other) {
    // Other triggers leave effector alone, while a tagged object without an IEffect resets it to
    // null. During GetController the field still names the previous zone.
    if (other.object().tag != "effect") return;
    IEffect* effect = other.object().GetComponent<IEffect>();
    if (effect) effect->GetController(*this);
    effector = effect;
}

void CarBaseController::OnDestroy() {
    // The handler added in Awake captures this, so it must not outlive the car.
    if (_nightModeController) _nightModeController->ModeChanged.RemoveOwner(*this);
}

// --- scene wiring -----------------------------------------------------------------------

void CarBaseController::InitScene(SceneData& sceneData, const std::vector<host::Ref<host::Transform>>&) {
    tuning = sceneData.carTuning;
    // Camera, controls and road are linked on the first call only; the tuning, sound and station
    // links below are renewed on every call.
    if (!isSceneInited) {
        if (sceneData.CameraFollower) sceneData.CameraFollower->SetTarget(&transform());
        controlls = sceneData.controlls;
        if (controlls) {
            controlls->SetCar(sceneData.cars);
            controlls->SetCar(&transform());
        }
        indefeniteController = sceneData.indefeniteController;
        if (sceneData.sceneController) sceneData.sceneController->carController_ = this;
        // A road that already has a car keeps it, so the first car to arrive wins.
        if (indefeniteController && !indefeniteController->Car()) indefeniteController->SetCar(&transform());
    }
    GameSound = sceneData.gameSoundController;
    if (auto* station = sceneData.spreyController.get()) {
        station->cameraFollow = sceneData.CameraFollower;
        station->carConvasControls = controlls ? controlls->ui() : nullptr;
        station->carController = this;
        station->gameSoundController = GameSound;
        if (sceneData.washingController) {
            sceneData.washingController->car = this;
            sceneData.washingController->spreyController = sceneData.spreyController;
        }
    }
    if (tuning) {
        tuning->indefeniteController = indefeniteController;
        tuning->cameraFollow = sceneData.CameraFollower;
        if (sceneData.washingController) sceneData.washingController->car = this;
    }
    isSceneInited = true;
}

// --- operations -------------------------------------------------------------------------

void CarBaseController::MotorTurn(bool mot) {
    if (!engineControlls) return;
    // A running process blocks the button unless the observer also reports a non-process mission.
    if (inProcess() && !nonProcessingMission()) return;
    if (mot)
        engineControlls->NitroOn();
    else
        engineControlls->NitroOff();
}

void CarBaseController::OnTriggerCall(TakeIteam iteam) {
    if (!triggerCallBack_) return;
    TakeCallBack call = std::move(triggerCallBack_);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    triggerCallBack_ = nullptr;
    call(std::move(iteam));
}

void CarBaseController::AddProcessBehavour(std::shared_ptr<IProcessBehaviour> process) {
    if (processObserver) processObserver->AddProcess(std::move(process));
}

void CarBaseController::Jump() {
    if (_jumpbehavior) _jumpbehavior->Do();
}

void CarBaseController::Horn() {
    // A horn request is dropped, not queued, while an earlier one is in process.
    if (hornBehaviour && !hornBehaviour->inProcess()) hornBehaviour->Horn();
}

void CarBaseController::ObjectiveConfig(float nitroFocusDistance, float normalFocusDistance) {
    // The focus part has no member of its own and is found by type; if none is listed, the call
    // changes nothing.
    for (auto& b : behaviours)
        if (auto* focus = dynamic_cast<ObjectiveFocuseBehavior*>(b.get())) {
            focus->ChangeFocus(nitroFocusDistance, normalFocusDistance);
            return;
        }
}

void CarBaseController::SetNonStateAnimation(bool enabled) {
    if (_stateSystem) _stateSystem->SetNonStateAnimationMode(enabled);
}

void CarBaseController::CalculateObjectivePosition() {
    if (objectiveFocusPoint) return;
    if (auto* found = TransformUtility::Find("ObjectivePoint", &transform()))
        objectiveFocusPoint = &found->transform();
}

void CarBaseController::TurnOnMig() {
    // GetChild(0) needs at least one child.
    if (!_flasher || _flasher->transform().childCount() == 0) return;
    host::SceneObject& first = _flasher->transform().GetChild(0)->object();
    first.SetActive(!first.activeSelf());
}

void CarBaseController::TurnLight(bool on) {
    if (light) light->object().SetActive(on);
}

void CarBaseController::OnWashOrTune() {
    OnAddToWash.Raise();
    OnAddToTune.Raise();
}

host::Routine CarBaseController::IEGoOutOfCamera() {
    for (;;) {
        host::Camera* cam = host::Camera::main();
        // With the camera at x 10 and an orthographicSize of 5, the motor goes off once the car
        // reaches x 25. The main camera is looked up again each frame, so the wait survives a
        // missing or replaced one.
        if (cam && transform().position().x >= cam->transform().position().x + 3 * cam->orthographicSize) {
            if (engineControlls) engineControlls->TurnOff();
            co_return;
        }
        co_await host::NextFrame{};
    }
}

void CarBaseController::Breaking() {
    StartRoutine(BreakingRoutine());
}

host::Routine CarBaseController::BreakingRoutine() {
    if (engineControlls) engineControlls->TurnOff();
    // The loop only logs. The slowing itself happens in CarEngine::OnFrame, so it depends on
    // _update being on.
    while (m_speed() > 0) {
        host::Log::Info("Speed :" + Number(m_speed()));
        co_await host::NextFrame{};
    }
}

void CarBaseController::CarActivate(bool activate) {
    if (_body) _body->object().SetActive(activate);
    // A Static body is not pulled by gravity, so the car does not fall while its body is hidden.
    if (_rigidbody) _rigidbody->SetType(activate ? host::BodyType::Dynamic : host::BodyType::Static);
}

host::Vector2 CarBaseController::GetVelocityVector() const {
    return _rigidbody ? _rigidbody->velocity() : host::Vector2{};
}

void CarBaseController::SetFakeBody() {
    // The sprite is taken over only while the tuning body's own renderer is disabled.
    if (_tuningBody && fakeBody && !_tuningBody->enabled()) fakeBody->sprite = _tuningBody->sprite;
}
