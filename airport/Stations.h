#pragma once
#include <functional>

#include "airport/Passengers.h"
#include "airport/SceneControllerAirplane.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace Airplane {

// The metal scan's surface the conductor drives. Stand-in until the scan itself is built:
// a turn ends the scan at once.
class SceneControllerAnimalScan : public host::Component {
public:
    std::function<void()> done;
    host::Ref<AirportCharecter> correntCharecter;

    // Takes the passenger into the scanner view.
    void SetCharecter(AirportCharecter& charecter);
    void AnimalScan();
};

} // namespace Airplane
