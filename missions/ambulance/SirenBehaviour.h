#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Ambulance {

// The ambulance's flasher: its first child is the light that blinks.
class SirenBehaviour {
public:
    explicit SirenBehaviour(host::SceneObject* flasher);

    host::Ref<host::Transform> siren;
    host::Ref<host::SceneObject> light;

    void Togle();
    void TurnOn();
    void TurnOff();
};

} // namespace Ambulance
