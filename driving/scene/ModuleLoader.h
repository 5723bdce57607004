#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include "driving/scene/IInitable.h"
#include "driving/scene/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameModeApplyer;
class GameModeScene;

// The name of a run-time class without its namespace ("SceneController", "TestControlls").
std::string ClassNameOf(const std::type_info& type);

// Loads the game mode of each level and keeps the shared-component dictionary the modes
// take their scene parts from.
class ModuleLoader : public host::Component, public IResetable {
public:
    ModuleLoader() = default;
    ModuleLoader(const ModuleLoader& other); // out of line: GameModeApplyer is complete there

    InitData sceneData;                                        // built when the loader is created
    std::vector<host::Ref<host::SceneObject>> loadedSceneData; // authored: every shared part's object
    std::vector<host::Ref<GameModeApplyer>> gameModes;         // loaded and not yet reset

    // Loads the mode 1 s (real time) later and lets its parts take their shared components.
    // A mode whose parts cannot be wired is logged and removed; its level does not begin.
    void AddGameMode(GameModeScene* gameMode);
    // Every resettable part of the scene resets itself.
    void ResetGame();
    // Destroys the loaded modes.
    void Reset() override;

    // Fills `sceneData` from `loadedSceneData`; a class listed twice keeps its first entry.
    void BuildSceneData();

    void OnCreate() override;

private:
    void LoadMode(host::Ref<GameModeScene> gameMode);
};
