#pragma once
#include <string>

namespace host {
class RectTransform;
class SceneObject;
} // namespace host

namespace content::workshop {

// The round back button with the back arrow, laid out as the app's back button is, as the
// child "Back" of `canvas`; its `Button` is left for the caller to wire.
host::RectTransform& AddBackButton(host::SceneObject& canvas);

// A station's own back button (the wash's, the tuning garage's) under `root`: a canvas named
// `canvasName` laid out as the app's back button is, with a round button and the back arrow.
// The station makes the canvas a root canvas when it starts and shows it only during a visit.
host::RectTransform& BuildStationBackButton(host::SceneObject& root, const std::string& canvasName);

} // namespace content::workshop
