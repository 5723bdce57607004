#pragma once

namespace host {
class SceneManager;
}

namespace content::scenes {

void Install(host::SceneManager& scenes);

} // namespace content::scenes
