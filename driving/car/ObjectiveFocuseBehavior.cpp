#include "driving/car/ObjectiveFocuseBehavior.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void ObjectiveFocuseBehavior::OnFrame() {
    if (!_objectiveFocusPoint || !_engine) return;
    host::Transform& f = *_objectiveFocusPoint;
    host::Vector3 p = f.localPosition();
    host::Vector3 target{0, p.y, 0};
    float range = _config.speed + _config.nitroSpeed;
    // A car configured with no speed at all keeps its focus on itself instead of dividing by 0.
    if (_engine->motor && !_engine->superNitro && range != 0)
        target.x = normalFocusDistance * _engine->m_speed() / range;
    f.SetLocalPosition(p + (target - p) * host::Mathf::Clamp01(host::Time::deltaTime()));
}
