#pragma once
#include <string>

namespace host {
class Host;
class SceneObject;
} // namespace host

namespace content::panels {
constexpr const char* kParentControl = "Panels/ParentControl";

// The menu's settings button, settings panel with FAQ, and update prompt, placed in the
// scene's active root when it starts.
void BuildMenuPanels();
// The persistent gate and remote services, as the splash scene carries them.
void CreateServices();
} // namespace content::panels

namespace content {
void InstallPanels(host::Host& host);
}
