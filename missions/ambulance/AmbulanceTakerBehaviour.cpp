/*
 * Plays the doctors' two errands as routines spread over many frames: fetching a patient from the
 * road, and taking the patients aboard into a hospital. A fetched patient is hidden and added to
 * takeIteams, which the hospital errand later works through and clears. Both errands call TurnOff
 * at the start and TurnOn at the end, and reset isTaking before they finish. Scene objects can
 * vanish between frames, so they are held as Refs and tested again after a wait.
 */
#include "missions/ambulance/AmbulanceTakerBehaviour.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "kit/animation/AnimationController.h"
#include "kit/particles/Particle.h"
#include "kit/skeleton/ExtandSkeleton.h"
#include "kit/sound/AudioManager.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "workshop/CarTuning.h"

namespace Ambulance {

namespace {

// The first animation of the skeleton's data other than the one it plays, looped; a
// patient without a skeleton or without another animation keeps what it has.
void SwitchToOtherAnimation(host::Skeleton* skeleton) {
    if (!skeleton) return;
    for (const auto& animation : skeleton->animations())
        if (animation.name != skeleton->animationName()) {
            skeleton->loop = true;
            skeleton->SetAnimationName(animation.name);
            return;
        }
}

void SetAnimation(host::Skeleton* skeleton, const std::string& name) {
    if (skeleton) skeleton->SetAnimationName(name);
}

// The doctors' first child marks where a patient is held; without a child their own transform
// serves, and the result is null only without doctors.
host::Transform* CarryPoint(host::Skeleton* doctors) {
    if (!doctors) return nullptr;
    host::Transform* first = doctors->transform().GetChild(0);
    return first ? first : &doctors->transform();
}

void Carry(host::Transform& patient, host::Skeleton* doctors) {
    host::Transform* point = CarryPoint(doctors);
    if (!point) return;
    // The patient hangs on the doctors' root, not on the carry point. The point is a direct child
    // of that root, so its local position is valid for the patient too. When the root itself is
    // the point, its local position would refer to its own parent, hence zero.
    patient.SetParent(&doctors->transform(), true);
    patient.SetLocalPosition(point == &doctors->transform() ? host::Vector3::zero() : point->localPosition());
}

} // namespace

AmbulanceTakerBehaviour::AmbulanceTakerBehaviour(host::Component& mono, host::Transform& transform,
                                                 std::shared_ptr<CarEngineControll> engineControlls,
                                                 std::shared_ptr<JumpBehaviour> jumpBehaviour,
                                                 std::shared_ptr<ClutchBehaviour> clutchBehaviour,
                                                 bool isProcessTakenIteam, host::Skeleton* skeletonAnimator,
                                                 host::Skeleton* doctors_,
                                                 std::vector<host::Ref<host::Transform>> carCharecters)
    : TakeBehaviour(mono, transform, std::move(engineControlls), std::move(jumpBehaviour),
                    std::move(clutchBehaviour), isProcessTakenIteam),
      _skeletonAnimator(skeletonAnimator), doctors(doctors_), _carCharecters(std::move(carCharecters)) {
    ChangeDistance(RoadItemType::charecter, kPatientDistance);
    ChangeDistance(RoadItemType::place, kHospitalDistance);
}

void AmbulanceTakerBehaviour::OnCharecter(host::Transform* charecter) {
    host::Ref<host::Transform> patient(charecter);
    // The callback holds a Ref, so a patient that disappears before the car arrives reaches
    // PlacePassinger as null.
    ToIteam([this, patient] { PlacePassinger(patient.get()); }, charecter, RoadItemType::charecter);
}

void AmbulanceTakerBehaviour::PlacePassinger(host::Transform* patient) {
    // The routine receives a shared pointer to this object and so keeps it alive until the errand
    // ends. This requires the behaviour to be owned by a shared_ptr.
    StartOnHost(HelpCharecter(host::Ref<host::Transform>(patient), shared_from_this()));
}

void AmbulanceTakerBehaviour::OnPlace(host::Transform* place) {
    StartOnHost(CharecterHospital(host::Ref<host::Transform>(place), shared_from_this()));
}

void AmbulanceTakerBehaviour::StartOnHost(host::Routine routine) {
    // Without a host component the routine is dropped and the errand never starts.
    if (host::Component* host = mono.get()) host->StartRoutine(std::move(routine));
}

// A missing car counts as standing at the origin.
host::Vector3 AmbulanceTakerBehaviour::AboveCar(float height) const {
    host::Transform* car = transform.get();
    return (car ? car->position() : host::Vector3::zero()) + host::Vector3::up() * height;
}

void AmbulanceTakerBehaviour::CameraLookAhead(bool forward) {
    // The camera is reached through the car and its tuning; if a link is missing, the view stays
    // as it is.
    CarBaseController* car = carBaseController.get();
    CarTuning* tuning = car ? car->tuning.get() : nullptr;
    CameraFollowController* camera = tuning ? tuning->cameraFollow.get() : nullptr;
    if (!camera) return;
    if (forward)
        camera->SetForwordView();
    else
        camera->SetForwordToDerectView();
}

void AmbulanceTakerBehaviour::PlayOutOfCar(bool on) {
    if (CarBaseController* car = carBaseController.get()) car->SetNonStateAnimation(on);
    // Switching off only clears the car's flag; the skeleton's animation is left alone.
    if (on) ExtandSkeleton::PlayAnimation(_skeletonAnimator.get(), "out of car", true);
}

host::Routine AmbulanceTakerBehaviour::MoveDoctors(host::Ref<host::Transform> who, host::Vector3 target,
                                                   float speed) {
    while (host::Transform* t = who.get()) {
        host::Vector3 at = t->position();
        if (host::Vector3::Distance(at, target) < 0.001f) break;
        // MoveTowards does not overshoot, so the last step lands on the target. A walk of 10 units
        // at speed 5 takes about 2 seconds. The target is a fixed point and is not followed if its
        // owner moves.
        t->SetPosition(host::Vector3::MoveTowards(at, target, speed * host::Time::deltaTime()));
        co_await host::NextFrame{};
    }
}

// The doctors run to the patient, pick the patient up, run back to the car and vanish into it.
host::Routine AmbulanceTakerBehaviour::HelpCharecter(host::Ref<host::Transform> patient,
                                                     [[maybe_unused]] std::shared_ptr<TakeBehaviour> keep) {
    TurnOff();
    PlayOutOfCar(true);
    host::Skeleton* patientSkeleton =
        patient ? patient->object().GetComponentInChildren<host::Skeleton>(true) : nullptr;
    host::Ref<host::Skeleton> patientAnimation(patientSkeleton);
    host::Ref<host::Transform> doctorsAt(doctors ? &doctors->transform() : nullptr);
    if (host::Skeleton* d = doctors.get()) {
        d->object().SetActive(true);
        d->transform().SetPosition(AboveCar(2));
        d->SetAnimationName("runing to patient");
    }
    host::Transform* point = patient ? patient->FindChild("Point") : nullptr;
    // Read once, before the walk. With no patient the target equals the doctors' starting place,
    // so the walk ends at once.
    host::Vector3 target = point ? point->position() : patient ? patient->position() : AboveCar(2);
    CameraLookAhead(false);
    co_await MoveDoctors(doctorsAt, target, 5);

    // The patient may have gone during the walk; the doctors then return without one.
    if (patient) {
        Carry(*patient, doctors.get());
        auto* patientRenderer = patient->object().GetComponent<host::Renderer>();
        auto* doctorsRenderer = doctors ? doctors->object().GetComponent<host::Renderer>() : nullptr;
        if (patientRenderer && doctorsRenderer)
            patientRenderer->sortingOrder = doctorsRenderer->sortingOrder + 1;
        SwitchToOtherAnimation(patientAnimation.get());
    }
    SetAnimation(doctors.get(), "");
    co_await host::WaitSeconds{0.2f};

    SetAnimation(doctors.get(), "runing to car");
    // Measured only now, because the car may have moved since the doctors left it.
    host::Vector3 back = AboveCar(2);
    co_await MoveDoctors(doctorsAt, back, 10);
    if (patient) {
        patient->object().SetActive(false);
        // Detached so that the patient no longer depends on the doctors' object, which is switched
        // off next.
        patient->SetParent(nullptr, true);
    }
    if (doctors) doctors->object().SetActive(false);

    TurnOn();
    if (CarBaseController* car = carBaseController.get()) car->SetNonStateAnimation(false);
    CameraLookAhead(true);
    isTaking = false;
    // A patient lost on the way is not counted as aboard.
    if (patient) takeIteams.emplace_back(patient);
}

host::Routine
AmbulanceTakerBehaviour::CharecterHospital(host::Ref<host::Transform> hospital,
                                           [[maybe_unused]] std::shared_ptr<TakeBehaviour> keep) {
    isTaking = true;
    TurnOff();
    host::Log::Info("CharecterHospital");
    // With nobody aboard there is no errand, but TurnOff and isTaking must still be undone before
    // leaving.
    if (takeIteams.empty()) {
        TurnOn();
        isTaking = false;
        co_return;
    }
    CameraLookAhead(false);
    co_await host::WaitRealSeconds{1};
    PlayOutOfCar(true);
    for (auto& figure : _carCharecters)
        if (figure) figure->object().SetActive(false);

    host::Ref<host::Transform> doctorsAt(doctors ? &doctors->transform() : nullptr);
    // The loop runs over a copy, since takeIteams could change during the waits and invalidate the
    // iteration.
    std::vector<host::Ref<host::Transform>> patients = takeIteams;
    // Each patient gets a separate round trip. For a hospital 10 units away that is 2 seconds
    // there, 2 back and two pauses of 0.5, about 5 seconds per patient.
    for (auto& patient : patients) {
        if (host::Skeleton* d = doctors.get()) {
            d->object().SetActive(true);
            if (patient) {
                Carry(*patient, d);
                patient->object().SetActive(true);
            }
            d->SetAnimationName("runing to patient");
            // The patient is already a child of the doctors here and moves along with them.
            d->transform().SetPosition(AboveCar(1));
        }
        // Without an authored target inside, the doctors walk to the hospital itself.
        host::Transform* inside = hospital ? hospital->GetChild(0) : nullptr;
        host::Vector3 target = inside ? inside->position() : hospital ? hospital->position() : AboveCar(1);
        co_await MoveDoctors(doctorsAt, target, 5);
        SetAnimation(doctors.get(), "");
        co_await host::WaitRealSeconds{0.5f};
        if (patient) {
            patient->object().SetActive(false);
            // Hidden at once and destroyed shortly after; the Refs left in takeIteams are cleared
            // after the loop.
            host::Destroy(patient->object(), 0.1f);
        }
        SetAnimation(doctors.get(), "");
        co_await host::WaitRealSeconds{0.5f};
        SetAnimation(doctors.get(), "runing to car");
        host::Vector3 back = AboveCar(1);
        co_await MoveDoctors(doctorsAt, back, 5);
    }

    if (CarBaseController* car = carBaseController.get()) car->SetNonStateAnimation(false);
    if (doctors) doctors->object().SetActive(false);
    takeIteams.clear();
    if (auto* sound = AudioManager::instance().get()) sound->PlayByIndex(3);
    for (auto& figure : _carCharecters)
        if (figure) figure->object().SetActive(true);
    // The hospital's first child is the walking target, its second carries the particle effect.
    host::Transform* emitterAt = hospital ? hospital->GetChild(1) : nullptr;
    host::Ref<Particle> particle(emitterAt ? emitterAt->object().GetComponent<Particle>() : nullptr);
    if (Particle* p = particle.get()) {
        p->simulate(true);
        if (host::Component* host = mono.get()) {
            Animation::AnimationController animation;
            // Stops the effect after a delay. The callback holds a Ref because the hospital may be
            // gone by then.
            animation.WaitFor(
                *host,
                [particle] {
                    if (Particle* q = particle.get()) q->simulate(false);
                },
                1);
        }
    }
    TurnOn();
    CameraLookAhead(true);
    isTaking = false;
}

} // namespace Ambulance
