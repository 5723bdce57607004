#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace host {
class Host;
class Scene;
} // namespace host

class SplashAnimation;

namespace content {

// Registers the templates of the splash, the main menu and the stand-in games: the back button,
// the launch puff and the vehicles of the ring.
void InstallShell(host::Host& host);

namespace shell {

// The road games on the carousel: the scene table's ring rows, in its order.
const std::vector<int>& CarouselScenes();
// The vehicle template of a game on the ring (registered by InstallShell).
std::string VehicleTemplatePath(int scene);

void BuildSplash(host::Scene& scene);
// The main menu with the given games on the ring (all of them by default).
void BuildMenu(host::Scene& scene);
void BuildMenu(host::Scene& scene, const std::vector<int>& games);
// A stand-in game: a road, the game's vehicle, a camera and the marker that sends the back
// button to the menu.
void BuildPlaceholderGame(host::Scene& scene, int number);

// The splash's authored clip: a car drives in under a popping sign, then the end event.
class SplashClip : public host::Component {
public:
    float length = 2.4f;
    host::Ref<host::Transform> sign;
    host::Ref<host::Transform> car;
    host::Ref<SplashAnimation> relay;

    void OnStart() override;

private:
    host::Routine Play();
};

} // namespace shell
} // namespace content
