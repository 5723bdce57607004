#pragma once

namespace host {
class SceneObject;
class Transform;
} // namespace host

class UnderwaterController;

namespace content::boat {

// The underwater part on the main camera object, with its aquarium far off the road.
UnderwaterController& AddAquarium(host::SceneObject& main);
// The boat's hidden diver: its body and, as its first child, its bubbles.
host::Transform& BuildDiver(host::SceneObject& boat);

} // namespace content::boat
