#include "workshop/wash/Bubblemove.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

using host::Vector3;

void Bubblemove::OnStart() {
    startPosition = transform().position();
}

void Bubblemove::OnFrame() {
    float dt = host::Time::deltaTime();
    // As the bubbles have always shown it: the offset scaled by a frame's share, a near stillness.
    transform().SetPosition(startPosition + position * std::clamp(0.2f * dt, 0.0f, 1.0f));
    t += dt;
    if (t > 5) {
        t = 0;
        position = Vector3::up() * host::Random::Range(-1.0f, 1.0f) +
                   Vector3::right() * host::Random::Range(-1.0f, 1.0f);
    }
}
