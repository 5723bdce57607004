#pragma once
#include <string>

#include "driving/controls/ControllButton.h"
#include "driving/controls/ControllButtonType.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

// The steps every vehicle's control panel is built from.
namespace content {

struct PanelBar {
    host::RectTransform& ui; // the panel's interface ("Controls", the whole screen)
    host::SceneObject& bar;  // the button bar ("Bar", under the interface)
    ControlButtonsController& buttons;
};
// A screen canvas named `canvasName` holding the stretched "Controls" and its "Bar".
PanelBar AddPanelBar(const std::string& canvasName);

// A round button picture with the icon of `name`, anchored at `at` (fractions of the screen
// from the bottom left) under the bar.
host::SceneObject& AddButtonFace(host::SceneObject& bar, const char* name, host::Vector2 at,
                                 host::Color tint);

// Makes `face` a bar button of `type`. Whatever must hear presses before the button is added
// to `face` first.
host::Button& AddControllButton(host::SceneObject& face, ControlButtonsController& buttons,
                                ControllButtonType type);

} // namespace content
