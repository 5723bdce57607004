#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

// Scene loads with their activation held until the caller allows it.
class CustomSceneManager {
public:
    using WaitAction = std::function<bool()>;
    using OnComplete = std::function<void(std::shared_ptr<host::SceneOperation>)>;

    // Loads the named scene on `host`, holds its activation, waits for the load to reach 0.9
    // and then for `waitAction`, and hands the operation to `onComplete`, which may allow it.
    static void loadSceneAsync(host::Component& host, const std::string& name, WaitAction waitAction,
                               OnComplete onComplete, host::LoadMode loadMode, int priority);
    static void loadSceneAsync(host::Component& host, int id, WaitAction waitAction, OnComplete onComplete,
                               host::LoadMode loadMode);

    CustomSceneManager() = delete;

private:
    static host::Routine Load(std::shared_ptr<host::SceneOperation> operation, WaitAction waitAction,
                              OnComplete onComplete);
};

// Preload, show and unload of scenes by number, for authored events.
class SceneManagmentController : public host::Component {
public:
    static host::Ref<SceneManagmentController>& instant();
    static std::map<int, std::shared_ptr<host::SceneOperation>>& scenes();

    // The held preload, or none when the scene is already in the list.
    std::shared_ptr<host::SceneOperation> AddScene(int sceneIndex);
    void LoadScene(int sceneIndex);
    // Unloads it and, once that is done, preloads it again.
    void UnloadScene(int sceneIndex);

    void OnCreate() override;
};
