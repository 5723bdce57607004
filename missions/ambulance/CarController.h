#pragma once
#include <memory>

#include "driving/car/CarBaseController.h"
#include "kit/utility/LoadTransform.h"
#include "missions/ambulance/AmbulanceTakerBehaviour.h"
#include "missions/ambulance/SirenBehaviour.h"

namespace host {
class Skeleton;
}

namespace Ambulance {

// The ambulance: fetches patients with its doctors and delivers them to a hospital. It
// reports the patient or hospital it has stopped at to the armed take callback.
class CarController : public CarBaseController, public ILoadin {
public:
    CarController() = default;
    CarController(const CarController& other)
        : ITriggerCallBack(other), CarBaseController(other), doctors(other.doctors),
          hospital(other.hospital) {}

    host::Ref<host::Skeleton> doctors; // authored, hidden while the doctors ride along
    std::shared_ptr<SirenBehaviour> sirenBehaviour;
    host::Ref<host::Transform> hospital; // authored; nothing reads it

    void AddBehaviours() override;
    void MotorTurn(bool motor) override { CarBaseController::MotorTurn(motor); }
    void SetObjects(host::SceneObject&, int) override {}

    // The patient button: a patient on the road ahead, unless the car is busy.
    void AddCharecter();
    // The hospital button: a hospital on the road ahead, unless the car is busy.
    void AddToHospital();

    AmbulanceTakerBehaviour* taker() const {
        return dynamic_cast<AmbulanceTakerBehaviour*>(takeBehaviour.get());
    }
};

} // namespace Ambulance
