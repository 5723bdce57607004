/*
 * Replays the children's appearance by switching each one off and queueing a separate delayed call
 * that switches it back on.
 */
#include "kit/scene/ButtonsOpenning.h"

#include <vector>

#include "kit/animation/AnimationController.h"
#include "platform/core/SceneObject.h"

using namespace host;

void ButtonsOpenning::OnStart() {
    UpdateButtons();
}

void ButtonsOpenning::OnAppFocus(bool focused) {
    if (!focused) UpdateButtons();
}

void ButtonsOpenning::UpdateButtons() {
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : transform().children())
        children.emplace_back(child->object());
    for (auto& child : children) {
        child->SetActive(false);
        Animation::AnimationController().WaitFor(
            *this,
            [child] {
                // The child may be destroyed during the wait, so its Ref is checked first.
                if (child) child->SetActive(true);
            },
            0.1f);
    }
}
