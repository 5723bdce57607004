#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/ui/RectTransform.h"

// The diver under water: its body, itself and its bubbles.
struct Aqualang {
    host::Ref<host::Body> rigidbody;
    host::Ref<host::Transform> transform;
    host::Ref<host::ParticleSystem> particleSystem;

    Aqualang() = default;
    // Looks the body up on the diver.
    Aqualang(host::Transform& diver, host::ParticleSystem* bubbles);
};

// Where the camera stood before it went under water.
struct CameraState {
    host::Vector3 position;

    CameraState() = default;
    explicit CameraState(const host::Transform& camera);
};

// The underwater part: the diver sinks into the aquarium, drifts, blows bubbles and goes back
// to the boat with the back button.
class UnderwaterController : public host::Component {
public:
    bool bubblesSimulate = false;
    host::Ref<host::ParticleSystem> bubblesParticle;
    float simulatingTime = 0;
    std::function<void()> back;
    host::Ref<host::Transform> point;      // authored: where the diver rests
    host::Ref<host::Transform> spawnPoint; // authored: where the diver enters
    Aqualang aqualang;
    bool stared = false;
    bool stoped = false;
    bool moveing = false;
    float waterSimulatingTime = 0;
    host::Ref<host::Transform> ui;             // authored: the underwater controls
    host::Ref<host::RectTransform> backButton; // authored
    CameraState cameraState;
    host::Ref<host::Transform> aquarium; // authored: the underwater scenery

    void SetAqualang(host::ParticleSystem* bubbles, host::Transform& diver, std::function<void()> back);
    void CameraSet();
    void Bubbles(bool simulate);
    void BackToBolt();
    void OnPhysicsStep() override;
};
