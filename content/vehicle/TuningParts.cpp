#include "content/vehicle/TuningParts.h"

#include "content/vehicle/VehicleScene.h"
#include "workshop/tuning/CarObject.h"

namespace content {

void AddTuningParts(host::SceneObject&, const CarLook&, CarParts&) {}

std::shared_ptr<const CarObject> TuningData(std::string_view) {
    static const auto kEmpty = std::make_shared<const CarObject>();
    return kEmpty;
}

} // namespace content
