#include "content/scenes/Scenes.h"

#include "platform/core/Host.h"

namespace content::scenes {

// The splash, the main menu and the placeholder games are the shell's (content::InstallShell).
void Install(host::SceneManager&) {}

} // namespace content::scenes
