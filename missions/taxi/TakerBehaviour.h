#pragma once
#include <memory>

#include "driving/taking/TakeBehaviour.h"

namespace Taxi {

// The taxi's taker: seats a passenger it has stopped at and lets every seated passenger out
// at a drop-off place.
class TakerBehaviour : public TakeBehaviour {
public:
    using TakeBehaviour::TakeBehaviour;

    // Seconds after a stop at a drop-off with nobody aboard until the taxi drives on.
    static constexpr float kEmptyDropOffRelease = 0.5f;

    void OnPlace(host::Transform* place) override;
    void OnCharecter(host::Transform* passenger) override;

    void PlacePassinger(host::Transform* passenger);
    void PassengerReact(host::Transform* passenger);
};

} // namespace Taxi
