#pragma once
#include <string>

#include "platform/math/Vector3.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

namespace content {

// This build's season: the winter manager template carries it.
inline constexpr bool kWinterSeason = false;

// The winter manager template: three circle snow blobs and one flake, all inactive.
void BuildWinterManager(host::SceneObject& root, bool winter);
// "WinterManager" and the snow pile "Winter/SnowPile".
void InstallWinter(host::Host& host);

// A snow pile on `root`: a trigger and three lumps that whatever drives in knocks loose.
void BuildSnowPile(host::SceneObject& root);

// A winter switch "Winter" under `parent`: its first child, returned, is shown in winter only
// and then turns on its descendants made by WinterPart.
host::SceneObject& AddWinterDecorations(host::SceneObject& parent);
// A decoration under the switch's child, hidden until the winter switch shows it.
host::SceneObject& WinterPart(host::SceneObject& decorations, const std::string& name, host::Vector3 at);

} // namespace content
