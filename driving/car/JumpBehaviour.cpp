#include "driving/car/JumpBehaviour.h"

#include <cmath>

#include "driving/car/CarBaseController.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/car/GroundSonar.h"
#include "driving/road/IndefeniteController.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

using host::Quaternion;
using host::Vector3;

namespace {

// Whether x lies beyond the laid road's end, with half a car to spare. While the camera the road
// follows stands still (a gift on show) a jump would carry the car there, and it would land on
// nothing and fall for good; gaps inside the laid road are still jumped over.
bool PastRoadEnd(host::Component* mono, float x) {
    auto* car = dynamic_cast<CarBaseController*>(mono);
    IndefeniteController* c = car ? car->indefeniteController.get() : nullptr;
    Road* road = c ? c->road() : nullptr;
    RoadPrefab* last = road ? road->lastRoad() : nullptr;
    host::Transform* end = last ? last->GetRightConnectPoint() : nullptr;
    constexpr float kHalfCar = 2;
    return end && x + kHalfCar > end->position().x;
}

} // namespace

JumpBehaviour::JumpBehaviour(CarBaseController& car, host::AnimationCurve up, host::AnimationCurve right)
    : mono(car), _transform(car.transform()), _clutch(car.clutch), _rigidbody(car._rigidbody),
      _groundSonar(car.groundSonar), _config(car.config), upCurve(std::move(up)),
      rightCurve(std::move(right)) {}

JumpBehaviour::~JumpBehaviour() {
    jumpCoroutine.Stop();
}

void JumpBehaviour::Do() {
    if (Held()) jumpCoroutine.Stop();
    if (!mono) return;
    jumpCoroutine = mono->StartRoutine(Jump());
}

void JumpBehaviour::StopJump() {
    if (!Held()) return;
    jumpCoroutine.Stop();
    jumpCoroutine = {};
    if (_clutch) _clutch->turnOn = true;
    if (_rigidbody) _rigidbody->SetType(host::BodyType::Dynamic);
    inProcess_ = false;
    injumpAniamtion = false;
}

host::Routine JumpBehaviour::Jump() {
    inProcess_ = true;
    injumpAniamtion = true;
    co_await host::NextFrame{};

    if (_clutch) _clutch->turnOn = false;
    if (_rigidbody) _rigidbody->SetType(host::BodyType::Kinematic);
    float t = 0;
    float s = _config.speed;
    Vector3 start = _transform->position();
    Vector3 q = start;
    Vector3 s0 = _transform->localScale();
    float ground = start.y;
    const int road = host::Layers::Mask("Road");
    while (t <= 1) {
        host::RaycastHit hit =
            host::Physics::Raycast((_transform->position() + Vector3(0, 3, 0)).xy(), {0, -1}, 20, road);
        co_await host::NextFrame{};
        float dt = host::Time::deltaTime();
        float a = upCurve.Evaluate(t);
        float b = rightCurve.Evaluate(t);
        // The ground under the car a frame ago. With no road below, the last ground found
        // holds, rather than a height of 0 that would drop the car through the road.
        if (hit) ground = hit.point.y;
        start.y = ground;
        q = q + (Vector3(start.x, start.y + host::Mathf::Clamp(3 * a, 0.5f, 10.0f), start.z) - q) *
                    host::Mathf::Clamp01(b);
        Vector3 normal = _groundSonar ? _groundSonar->GroundNormal() : Vector3::up();
        Quaternion target = Quaternion::FromToRotation(Vector3::up(), normal) *
                            Quaternion::Euler(0, 0, (1 - b) * (b - 0.5f) * 30);
        float half = a * host::Mathf::PI / 2;
        Vector3 stretched{s0.x * (1 + 0.1f * std::cos(half)), s0.x * (1 + 0.1f * std::sin(half)), 0};
        _transform->SetLocalScale(s0 + (stretched - s0) * host::Mathf::Clamp01(a));
        Vector3 p = _transform->position();
        float forward = b * s * 1.3f * dt;
        if (PastRoadEnd(mono.get(), p.x + forward)) forward = 0;
        _transform->SetPosition({p.x + forward, q.y, 0});
        _transform->SetRotation(Quaternion::Lerp(_transform->rotation(), target, dt * 10));
        t += dt * 0.5f;
        if (t > 0.8f) inProcess_ = false;
    }
    if (_clutch) _clutch->turnOn = true;
    if (_rigidbody) _rigidbody->SetType(host::BodyType::Dynamic);
    injumpAniamtion = false;
}
