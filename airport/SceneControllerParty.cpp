/*
 * Plays the landing as one chain with a timer beside it. StartParty fixes the camera, sends the
 * plane off and sets a wave of fireworks for two seconds later; the plane's arrival sets off the
 * other wave and GoToMenu, which fades the scene out. With plane or planePoint unset there is no
 * arrival, so that second part does not run.
 */
#include "airport/SceneControllerParty.h"

#include <memory>

#include "airport/CharecterController.h"
#include "kit/airport/AnimationController.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneChangeController.h"

using host::Ref;
using host::Transform;
using host::Vector3;

namespace Airplane {

namespace {
Animation::AnimationController Toolkit() {
    return {};
}
} // namespace

// Zero scale hides the fireworks until Wave grows them.
void SceneControllerParty::OnCreate() {
    for (auto& s : saluts)
        if (s) s->SetLocalScale(Vector3::zero());
}

void SceneControllerParty::StartParty() {
    if (auto* f = camraFollow.get()) f->SetEnabled(false);
    if (camera && cameraPoint) {
        const Vector3 p = cameraPoint->position();
        camera->SetPosition({p.x, p.y, camera->position().z});
        if (auto* aspect = camera->object().GetComponent<CameraAspect>()) aspect->zoomFactor = 0.5f;
    }
    if (plane && planePoint)
        Toolkit().MoveTo(*this, *plane, *planePoint, 14, [this] {
            Wave();
            GoToMenu();
        });
    // The second wave keeps its own clock: it does not wait for the plane.
    Toolkit().WaitFor(
        *this, [this] { Wave(); }, 2);
}

// Each firework starts half a second after the one before it: index 2 grows after 1 second and its
// burst shows after 1.5. An empty entry is skipped but still takes up its half second.
void SceneControllerParty::Wave() {
    for (std::size_t i = 0; i < saluts.size(); ++i) {
        Ref<Transform> salut = saluts[i];
        if (!salut) continue;
        const float wait = float(i) * 0.5f;
        Toolkit().ScaleMove(
            *this, *salut, Vector3::one(), 4,
            [this, salut] {
                if (!salut) return;
                Toolkit().ScaleMove(*this, *salut, Vector3::one() * 1.1f, 1, [this, salut] {
                    if (salut) Toolkit().ScaleMove(*this, *salut, Vector3::zero(), 1);
                });
            },
            wait);
        StartRoutine(ShowBurst(salut, wait + 0.5f));
    }
}

host::Routine SceneControllerParty::ShowBurst(Ref<Transform> salut, float wait) {
    co_await host::WaitSeconds{wait};
    if (salut && salut->childCount() > 0) salut->GetChild(0)->object().SetActive(true);
}

void SceneControllerParty::GoToMenu() {
    AnalyticsGameEmpty::instant().AirportGameEnd("", false, false);
    host::Camera* cam = camera ? camera->object().GetComponent<host::Camera>() : host::Camera::main();
    // Kept in a member so that the fade's controller outlives this call.
    sceneChange_ = std::make_shared<SceneChangeController>();
    sceneChange_->MakeSceenChangeFade(cam, 1, this, {});
    sceneChange_->loadScene = true;
}

} // namespace Airplane
