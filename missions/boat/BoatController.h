#pragma once
#include "driving/car/CarBaseController.h"
#include "missions/boat/UnderwaterController.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"

namespace host {
struct Collision;
} // namespace host

// A boat: pushed along the water by a force, rights itself when it tips, splashes on a hard
// hit and sprays while it touches anything; its diver goes under water.
class BoatController : public CarBaseController {
public:
    BoatController() = default;
    // A copy takes the authored fields; the dive state starts afresh.
    BoatController(const BoatController& other)
        : ITriggerCallBack(other), CarBaseController(other), force(other.force),
          particleSystem(other.particleSystem), waterParticle(other.waterParticle),
          charecterWithAcua(other.charecterWithAcua), charecterInBoat(other.charecterInBoat) {}

    float force = 0;                                      // authored: the thrust
    host::Ref<host::ParticleSystem> particleSystem;       // authored: the spray while touching
    host::Ref<host::ParticleSystem> waterParticle;        // authored: the splash template
    host::Ref<host::Transform> charecterWithAcua;         // authored: the hidden diver template
    host::Ref<host::Transform> charecterInBoat;           // authored: the seated captain
    host::Ref<UnderwaterController> underwaterController; // the panel's, from InitScene
    bool inRotating = false;
    bool isDiving = false;

    void OnCreate() override;
    void AddBehaviours() override;
    void InitScene(SceneData& sceneData, const std::vector<host::Ref<host::Transform>>& otherDATA) override;
    // Replaces the base's step: no ground probe, no parts' steps, no engine mute copy.
    void OnPhysicsStep() override;
    void OnCollisionEnter(const host::Collision& collision) override;
    void OnCollisionStay(const host::Collision& collision) override;

    void AquaDrowing();
    void ChangeScene() {}
    // The dive: the diver leaves the boat and the underwater part takes over (BoatDive.cpp).
    host::Routine Dive();

private:
    // Run by the underwater back button: the captain back in the boat, driving again.
    void BackFromDive();

    host::Ref<host::Transform> diver_; // the diver copy while a dive runs
};
