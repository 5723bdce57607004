#pragma once
#include <vector>

#include "driving/car/CarBaseController.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

namespace host {
class Collider;
class SceneObject;
} // namespace host

// The train: an engine with wagons coupled behind it; its hidden passenger figures are the free
// seats.
class TrainCarController : public CarBaseController {
public:
    TrainCarController() = default;
    // A copy takes the authored fields and the wagons, not the kept copy of the train.
    TrainCarController(const TrainCarController& other)
        : ITriggerCallBack(other), CarBaseController(other), allwheels(other.allwheels),
          charecters(other.charecters), particleSystem(other.particleSystem), vagons(other.vagons) {}

    std::vector<host::Ref<host::Transform>> allwheels;  // authored: every wheel of the train
    bool uiShow = false;                                // between a section's "In" and "Exit"
    host::Ref<host::SceneObject> trainControllerClone;  // the inactive copy for the next swap
    std::vector<host::Ref<host::Transform>> charecters; // authored: the seats
    bool inCave = false;
    int avilableCharecters = 0;                     // free seats
    host::Ref<host::ParticleSystem> particleSystem; // authored: the puff
    host::Ref<host::Transform> cave;                // the section entered
    std::vector<host::Ref<host::Transform>> vagons; // the wagons, in order behind the engine

    void ConfigSettings() override;
    void AddBehaviours() override;
    void OnStart() override;
    // The sections' "In" and "Exit" triggers.
    void OnTriggerExit(host::Collider& other) override;

    // Makes the inactive copy when there is none.
    void GetClone();
    void SimulateParticle();
    void GetCharecter(host::Transform* charecter);
    host::Routine MoveRect(host::Ref<host::RectTransform> rect, host::Vector2 to);
    // The free seats: the hidden figures.
    int CountFree() const;

private:
    void OnTaken(TakeIteam iteam);
    host::Routine Seating(host::Ref<host::Transform> charecter);
    void GetCharecterFromRoad(host::Transform* charecter);
};
