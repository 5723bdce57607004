#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

class SceneChangeController;

namespace Airplane {

class CamraFollow;

// The landing party on the main camera: a wide view, the plane flying to its stand, two
// waves of fireworks, and the fade back to the main menu once the plane is in.
class SceneControllerParty : public host::Component {
public:
    // --- authored -----------------------------------------------------------------------
    host::Ref<host::Transform> plane;
    host::Ref<host::Transform> planePoint;
    host::Ref<host::Transform> camera;
    host::Ref<CamraFollow> camraFollow;
    host::Ref<host::Transform> cameraPoint;
    std::vector<host::Ref<host::Transform>> saluts; // child 0 of each: its burst

    void StartParty();
    void GoToMenu();

    void OnCreate() override;

private:
    void Wave();
    host::Routine ShowBurst(host::Ref<host::Transform> salut, float wait);

    std::shared_ptr<SceneChangeController> sceneChange_;
};

} // namespace Airplane
