#pragma once
#include <functional>

#include "airport/Passengers.h"
#include "airport/SceneControllerAnimalScan.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace Airplane {

// The cabin station's surface. Stand-in until the cabin is built: it only marks its start.
class SceneControllerAirplane : public host::Component {
public:
    bool started = false;
    void OnStart() override { started = true; }
};

} // namespace Airplane
