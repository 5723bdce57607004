#pragma once
#include <string>

namespace host {
class Host;
class SceneObject;
} // namespace host

namespace content {

// One gift figure: a body, a face and the "BGbone" that carries the backdrop.
void BuildGiftFigure(host::SceneObject& root, const std::string& name);
// "Gifts/<name>" for every name of the gifts catalogue.
void InstallGifts(host::Host& host);

} // namespace content
