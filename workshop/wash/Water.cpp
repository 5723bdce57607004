/*
 * Slides a drop down to a random end point once, on its first enable, shrinking it a little per
 * frame and raising startAnimation on arrival.
 */
#include "workshop/wash/Water.h"

#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace {
struct WaterState {
    host::Ref<host::Collider> collider;
};
} // namespace

host::Ref<host::Collider>& Water::collider() {
    return host::Host::Current().State<WaterState>().collider;
}

void Water::OnEnable() {
    if (enabledOnce_.done) return;
    enabledOnce_.done = true;
    previewsStartPosition = transform().position();
    StartRoutine(Slide());
}

host::Routine Water::Slide() {
    host::Transform& self = transform();
    startPosition = self.position();
    float size = self.localScale().x;
    // The drop falls by at most its own size: size 2 and a random 0.25 give 1 unit.
    endPosition = startPosition + host::Vector3::down() * 2 * host::Random::Range(0.0f, 0.5f) * size;
    speed = size * host::Random::Range(0.1f, 0.3f);
    while (true) {
        // An end point closer than 0.1 finishes the slide before any movement.
        if (host::Vector3::Distance(self.position(), endPosition) < 0.1f) {
            startAnimation = true;
            co_return;
        }
        float dt = host::Time::deltaTime();
        self.SetPosition(host::Vector3::MoveTowards(self.position(), endPosition, speed * dt));
        host::Vector3 scale = self.localScale();
        // At dt 0.02 the blend is 0.1, so the scale becomes 0.999 of itself.
        self.SetLocalScale(host::Vector3::Lerp(scale, scale * 0.99f, host::Mathf::Clamp01(5 * dt)));
        co_await host::NextFrame{};
    }
}
