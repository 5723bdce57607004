#pragma once
#include <string>

namespace host {
class Host;
class SceneObject;
} // namespace host

namespace content::panels {
constexpr const char* kParentControl = "Panels/ParentControl"; // the first gate dialog
// The gate's dialogs: each of its questions with the answer on each of its tiles.
constexpr int kGateChoices = 4;
constexpr int kParentControlDialogs = 3 * kGateChoices;
// "Panels/ParentControl", then "Panels/ParentControl1" and on.
inline std::string ParentControlPath(int dialog) {
    return dialog == 0 ? kParentControl : kParentControl + std::to_string(dialog);
}

// The menu's settings button, settings panel with FAQ, and update prompt, placed in the
// scene's active root when it starts.
void BuildMenuPanels();
// The persistent gate and remote services, as the splash scene carries them.
void CreateServices();
} // namespace content::panels

namespace content {
void InstallPanels(host::Host& host);
}
