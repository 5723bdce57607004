#pragma once
#include <memory>
#include <string>
#include <vector>

#include "driving/scene/IResetable.h"
#include "driving/scene/SceneData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class CarBaseController;
struct CarObject;
class CarTuning;
class SpreyController;

// Builds a road scene's vehicle and garages from their templates and wires the cars into the
// scene; again at every level reset.
class GameInitializer : public host::Component, public IResetable {
public:
    SceneData sceneData;
    std::shared_ptr<const CarObject> carObject; // the tuning data handed to the garage
    std::string carTuningSceneResurce = "ScenesPrefabs/CarTuning";
    std::string sceneResurce; // the vehicle template
    std::string washingSceneResurce = "ScenesPrefabs/Washing";
    host::Ref<CarTuning> carTuning;
    std::vector<host::Ref<CarBaseController>> carBase;
    host::Ref<SpreyController> spreyController;
    bool firstTime = true;

    // Seconds the wiring waits for its templates before it says so in the log.
    static constexpr float kMissingTemplateWarning = 10;

    void Reset() override;
    void OnCreate() override;

private:
    host::Routine WaitForObject();
    void WireCars();

    host::RoutineHandle wiring_;
};
