/*
 * Three small behaviours that each do their work in a single callback.
 */
#include "shell/SceneUtilities.h"

#include <algorithm>

#include "kit/animation/AnimationController.h"
#include "kit/utility/GameLoad.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"

using namespace host;

void SavedItem::OnCreate() {
    GameLoad::Instance().Add(object());
}

void TestSceneRepeatLoad::OnStart() {
    Animation::AnimationController().WaitFor(
        *this, [] { Host::Current().scenes().Load(TestScene, LoadMode::Single); }, 3);
}

void FoxController::OnFrame() {
    if (!Input::GetMouseButton(0)) return;
    Vector3 p = transform().position();
    // The target is one unit ahead, so a frame of 0.02 s moves 0.1, or 5 units a second; the clamp
    // limits a slow frame to one unit.
    transform().SetPosition(
        Vector3::Lerp(p, p + Vector3{1, 0, 0}, std::clamp(5 * Time::deltaTime(), 0.0f, 1.0f)));
}
