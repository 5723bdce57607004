#include "driving/effects/SpringboardEffect.h"

#include "driving/car/CarBaseController.h"
#include "platform/physics/Body.h"

namespace {
// The push as it adds up over one second of 60 frames, given at once: the same at every
// frame rate, and no loop to hang on a frame time of 0.
constexpr float kPushesPerSecond = 60;
} // namespace

void SpringboardEffect::GetController(CarBaseController& car) {
    EffectBase::GetController(car);
    StartRoutine(IEPush(car));
}

host::Routine SpringboardEffect::IEPush(host::Ref<CarBaseController> car) {
    co_await host::NextFrame{};
    if (!car) co_return;
    host::Body* body = car->rigidbody();
    if (!body) co_return;
    host::Vector3 r = car->transform().right();
    float k = car->nitro() ? 5.0f : 3.0f;
    body->AddRelativeForce({r.x * k * kPushesPerSecond, r.y * k * kPushesPerSecond});
}

std::vector<host::Vector3> SpringboardEffect::GetPoints(int count) const {
    std::vector<host::Vector3> out;
    if (points.size() < 2 || !points[0] || !points[1] || count <= 0) return out;
    host::Vector3 p1 = points[0]->position(), p2 = points[1]->position();
    host::Vector3 d = p2 - p1;
    for (int i = 0; i < count; ++i)
        out.push_back(p2 + 2 * d + float(i) * d + host::Vector3{0, -3.0f * float(i) / float(count), 0});
    return out;
}
