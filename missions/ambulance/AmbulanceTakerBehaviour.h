#pragma once
#include <memory>
#include <vector>

#include "driving/taking/TakeBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace host {
class Skeleton;
}

namespace Ambulance {

// The ambulance's taker: the doctors fetch a patient into the car and carry every patient
// aboard into a hospital.
class AmbulanceTakerBehaviour : public TakeBehaviour {
public:
    AmbulanceTakerBehaviour(host::Component& mono, host::Transform& transform,
                            std::shared_ptr<CarEngineControll> engineControlls,
                            std::shared_ptr<JumpBehaviour> jumpBehaviour,
                            std::shared_ptr<ClutchBehaviour> clutchBehaviour, bool isProcessTakenIteam,
                            host::Skeleton* skeletonAnimator, host::Skeleton* doctors,
                            std::vector<host::Ref<host::Transform>> carCharecters);

    static constexpr float kPatientDistance = 10;
    static constexpr float kHospitalDistance = 8;

    host::Ref<host::Skeleton> _skeletonAnimator;
    host::Ref<host::Skeleton> doctors;
    std::vector<host::Ref<host::Transform>> _carCharecters;

    void OnPlace(host::Transform* place) override;
    void OnCharecter(host::Transform* charecter) override;
    void PlacePassinger(host::Transform* patient);

private:
    host::Routine HelpCharecter(host::Ref<host::Transform> patient, std::shared_ptr<TakeBehaviour> keep);
    host::Routine CharecterHospital(host::Ref<host::Transform> hospital, std::shared_ptr<TakeBehaviour> keep);
    // Walks the doctors to `target` at `speed` units/s of game time; ends early when they vanish.
    static host::Routine MoveDoctors(host::Ref<host::Transform> who, host::Vector3 target, float speed);
    host::Vector3 AboveCar(float height) const;
    void StartOnHost(host::Routine routine);
    void CameraLookAhead(bool forward);
    void PlayOutOfCar(bool on);
};

} // namespace Ambulance
