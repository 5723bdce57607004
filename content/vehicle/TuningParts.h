#pragma once
#include <memory>
#include <string_view>

namespace host {
class SceneObject;
}
struct CarObject;

namespace content {

struct CarLook;
struct CarParts;

// What the tuning garage looks for on a car: "ElementsMask" on the body (the windows, which
// cover the stickers), and the car's place on the garage stage (`CarTuningRuntime` height and
// scale).
void AddTuningParts(host::SceneObject& root, const CarLook& look, CarParts& parts);

// The colours, tyres and stickers the garage offers a car family, by its tuning name ("Taxi",
// "Ambulance", "Police"); an empty offer for any other name. One shared object per name while
// anything holds it.
std::shared_ptr<const CarObject> TuningData(std::string_view name);

} // namespace content
