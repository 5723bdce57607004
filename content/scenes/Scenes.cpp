#include "content/scenes/Scenes.h"

#include "platform/core/Host.h"

namespace content::scenes {

namespace {
// Placeholder splash until the start-up is built: a root and nothing else.
void BuildSplash(host::Scene&) { host::SceneObject::Create("Splash"); }
} // namespace

void Install(host::SceneManager& scenes) { scenes.Register(0, "Splash", BuildSplash); }

} // namespace content::scenes
