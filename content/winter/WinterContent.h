#pragma once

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

} // namespace content
