#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace host {

class SceneObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadMode { Single, Additive };

// One loaded scene: its number, name and root objects in order.
class Scene {
public:
    int number() const { return number_; }
    const std::string& name() const { return name_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }
    bool isSurvivors() const { return kind_ == Kind::Survivors; }

private:
    friend class Host;
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    enum class Kind { Regular, Survivors, Templates };
    int number_ = -1;
    std::string name_;
    Kind kind_ = Kind::Regular;
    bool loaded_ = true;
    bool activating_ = false;
    std::vector<SceneObject*> roots_;
};

// An asynchronous load or unload. Progress stops at 0.9 while activation is held.
class SceneOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Scene* scene() const { return scene_; }
    // Runs at once when the operation is already done.
    void OnCompleted(std::function<void(SceneOperation&)> handler);

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };
    Kind kind_ = Kind::Load;
    int number_ = -1;
    LoadMode mode_ = LoadMode::Single;
    long long requestedFrame_ = 0;
    float progress_ = 0;
    bool done_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(SceneOperation&)>> completed_;
};

// Scenes registered by number and name with their builders, and the loaded ones.
class SceneManager {
public:
    void Register(int number, std::string name, SceneBuilder builder);
    bool IsRegistered(int number) const;
    int NumberOf(const std::string& name) const; // -1 when unknown
    std::string NameOf(int number) const;

    // Loads at once. Single mode replaces every loaded scene; surviving objects stay.
    Scene* Load(int number, LoadMode mode = LoadMode::Single);
    Scene* Load(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> LoadAsync(int number, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> LoadAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> UnloadAsync(Scene& scene);
    std::shared_ptr<SceneOperation> UnloadAsync(int number);

    Scene* Active() const { return active_; }
    int ActiveNumber() const;
    bool SetActive(Scene& scene);
    // Loaded regular scenes in load order (not the survivors' scene).
    const std::vector<std::unique_ptr<Scene>>& Loaded() const { return loaded_; }
    Scene* Find(int number) const;
    Scene* Find(const std::string& name) const;
    Scene& Survivors() { return *survivors_; }
    Scene& Templates() { return *templates_; }
    void MoveObjectToScene(SceneObject& object, Scene& scene);

    // Raised with the old and the new active scene number (-1 for none).
    Event<int, int> activeChanged;
    Event<Scene&> loaded;

    // Every scene the loop visits: loaded ones in order, then the survivors.
    template <class F> void ForEachLive(F&& f) const {
        for (auto& s : loaded_)
            f(*s);
        f(*survivors_);
    }

private:
    friend class Host;
    SceneManager();
    struct Entry {
        int number;
        std::string name;
        SceneBuilder builder;
    };
    const Entry* EntryOf(int number) const;
    Scene* Activate(const Entry& entry, LoadMode mode);
    void Unload(Scene& scene);
    void Process(); // advances asynchronous operations, once a frame

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<std::unique_ptr<Scene>> unloaded_; // freed once their objects are gone
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Scene> templates_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<SceneOperation>> operations_;
};

} // namespace host
