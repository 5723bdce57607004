/*
 * Starts scene loads whose activation stays held until someone sets allowSceneActivation.
 * CustomSceneManager waits in a routine on the caller's component and then hands the operation
 * over. SceneManagmentController keeps its operations in a map by scene number, so that a
 * preloaded scene can be shown later and preloaded again after an unload. That map belongs to the
 * host and outlives any single controller.
 */
#include "shell/CustomSceneManager.h"

#include "platform/core/Host.h"

using namespace host;

void CustomSceneManager::loadSceneAsync(Component& host, const std::string& name, WaitAction waitAction,
                                        OnComplete onComplete, LoadMode loadMode, int) {
    // The host has no load priorities; the argument is kept for its callers.
    auto op = Host::Current().scenes().LoadAsync(name, loadMode);
    // Held before the routine starts, so the scene cannot activate ahead of waitAction.
    op->allowSceneActivation = false;
    host.StartRoutine(Load(op, std::move(waitAction), std::move(onComplete)));
}

void CustomSceneManager::loadSceneAsync(Component& host, int id, WaitAction waitAction, OnComplete onComplete,
                                        LoadMode loadMode) {
    auto op = Host::Current().scenes().LoadAsync(id, loadMode);
    op->allowSceneActivation = false;
    host.StartRoutine(Load(op, std::move(waitAction), std::move(onComplete)));
}

Routine CustomSceneManager::Load(std::shared_ptr<SceneOperation> operation, WaitAction waitAction,
                                 OnComplete onComplete) {
    while (operation->progress() < 0.9f)
        co_await NextFrame{};
    // Asked once per frame, and not before the load is far enough. An empty waitAction counts as
    // agreement.
    while (waitAction && !waitAction())
        co_await NextFrame{};
    // Without onComplete nothing here releases the hold.
    if (onComplete) onComplete(operation);
}

namespace {
// Lives as long as the host: a new run starts clean.
struct SceneManagmentControllerState {
    host::Ref<SceneManagmentController> instant;
    std::map<int, std::shared_ptr<host::SceneOperation>> scenes;
};
} // namespace

host::Ref<SceneManagmentController>& SceneManagmentController::instant() {
    return host::Host::Current().State<SceneManagmentControllerState>().instant;
}
std::map<int, std::shared_ptr<host::SceneOperation>>& SceneManagmentController::scenes() {
    return host::Host::Current().State<SceneManagmentControllerState>().scenes;
}

void SceneManagmentController::OnCreate() {
    if (instant() && instant().get() != this) {
        Destroy(object());
        return;
    }
    instant() = *this;
}

std::shared_ptr<SceneOperation> SceneManagmentController::AddScene(int sceneIndex) {
    // An entry stays after its scene has been shown, so null can also mean already shown.
    if (scenes().count(sceneIndex)) return nullptr;
    auto op = Host::Current().scenes().LoadAsync(sceneIndex, LoadMode::Additive);
    op->allowSceneActivation = false;
    scenes()[sceneIndex] = op;
    return op;
}

void SceneManagmentController::LoadScene(int sceneIndex) {
    // A scene that was never preloaded starts loading now and activates when ready.
    if (!scenes().count(sceneIndex)) AddScene(sceneIndex);
    scenes()[sceneIndex]->allowSceneActivation = true;
}

void SceneManagmentController::UnloadScene(int sceneIndex) {
    auto op = Host::Current().scenes().UnloadAsync(sceneIndex);
    // Erased before the unload completes, because AddScene in the callback refuses a number that
    // is still listed.
    scenes().erase(sceneIndex);
    op->OnCompleted([sceneIndex](SceneOperation&) {
        if (auto* c = instant().get())
            c->AddScene(sceneIndex);
        else {
            // The controller may have gone by the time the unload ends, so the same held preload
            // is made without it.
            auto again = Host::Current().scenes().LoadAsync(sceneIndex, LoadMode::Additive);
            again->allowSceneActivation = false;
            scenes()[sceneIndex] = again;
        }
    });
}
