#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace host {
class SceneObject;
class SpriteRenderer;
class Transform;
} // namespace host

class UnderwaterController;

namespace content::boat {

// The aquarium's life while it shows: a fish of a random kind comes every `interval` seconds
// (each one shrinks away after its own short time), swims slowly across, and the backdrop
// always covers the camera's view, however far the camera had zoomed out on the road.
class AquariumScenery : public host::Component {
public:
    host::Ref<host::SpriteRenderer> backdrop;          // authored
    std::vector<host::Ref<host::Transform>> fishKinds; // authored: hidden models to copy
    host::Ref<host::Transform> school;                 // authored: where the fish swim
    float interval = 1.5f;
    int maxFish = 6; // a guard: fish that never go leave room for no more
    float untilNext = 0;

    void OnEnable() override;
    void OnFrame() override;
    // One fish now, somewhere in the view, swimming one way or the other.
    void AddFish();

private:
    void FitBackdrop();
    struct Swimmer {
        host::Ref<host::Transform> fish;
        float speed; // units per second, negative to the left
        float age;   // seconds since it came
        float scale; // its size, reached as it comes
    };
    std::vector<Swimmer> swimmers_;
};

// The underwater part on the main camera object, with its aquarium far off the road and its
// own controls (hold to blow bubbles, back to the boat).
UnderwaterController& AddAquarium(host::SceneObject& main);
// The boat's hidden diver: its body and, as its first child, its bubbles.
host::Transform& BuildDiver(host::SceneObject& boat);

} // namespace content::boat
