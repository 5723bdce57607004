/*
 * Builds a dictionary of a scene's shared components, keyed by run-time class name, and loads each
 * level's game mode against it. AddGameMode only schedules the work; LoadMode then loads the mode,
 * hands it the dictionary and records it in gameModes. The dictionary must therefore be filled
 * before a mode loads, which OnCreate sees to. ResetGame resets the scene's resettable parts, this
 * loader included, and the loader's own Reset destroys the recorded modes.
 */
#include "driving/scene/ModuleLoader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "driving/modes/GameModeApplyer.h"
#include "driving/scene/ISharedComponent.h"
#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "progression/GameModeScene.h"

// Demangles the type name and keeps what follows the last top-level "::". For
// "kit::SceneController" the colon pair is at index 3, so start becomes 5; in "a::Box<b::Item>"
// the pair inside the brackets is passed over and "Box<b::Item>" remains.
std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    // Drop the namespaces: the last "::" outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

ModuleLoader::ModuleLoader(const ModuleLoader& other) = default;

void ModuleLoader::OnCreate() {
    BuildSceneData();
}

void ModuleLoader::BuildSceneData() {
    sceneData.clear();
    for (auto& o : loadedSceneData) {
        if (!o) continue;
        for (auto& c : o->components()) {
            if (!c->Alive() || !dynamic_cast<ISharedComponent*>(c.get())) continue;
            // typeid on the dereferenced component gives its most derived class, so a subclass is
            // filed under its own name, not its base's.
            std::string key = ClassNameOf(typeid(*c));
            if (sceneData.count(key)) {
                host::Log::Warning("ModuleLoader: " + key + " is listed twice; the first one is kept");
                continue;
            }
            sceneData.emplace(key, host::Ref<host::Component>(c.get()));
        }
    }
}

void ModuleLoader::AddGameMode(GameModeScene* gameMode) {
    if (!gameMode) {
        host::Log::Error("ModuleLoader: the map gave no game mode; the level does not begin");
        return;
    }
    host::Log::Info(gameMode->object().name + " GameMode");
    // Both ends of the delayed call are held as Refs and tested when it fires, because either may
    // be destroyed during the wait.
    host::Ref<GameModeScene> entry(gameMode);
    host::Ref<ModuleLoader> self(this);
    Animation::AnimationController().WaitFor(
        *this,
        [self, entry] {
            if (self) self->LoadMode(entry);
        },
        1);
}

void ModuleLoader::LoadMode(host::Ref<GameModeScene> gameMode) {
    if (!gameMode) {
        host::Log::Error("ModuleLoader: the game mode entry is gone; the level does not begin");
        return;
    }
    GameModeApplyer* mode = gameMode->Load();
    if (!mode) {
        host::Log::Error("ModuleLoader: " + gameMode->object().name +
                         " loaded no mode; the level does not begin");
        return;
    }
    try {
        mode->InitializeSharedComponents(sceneData);
    } catch (const std::logic_error& e) {
        // A mode that cannot take its scene parts must not half-run: it goes.
        host::Log::Error("ModuleLoader: " + mode->object().name + " cannot start: " + e.what());
        host::Destroy(mode->object());
        return;
    }
    // Only a mode that took its components gets here, so gameModes holds no half-wired entry.
    gameModes.emplace_back(mode);
}

void ModuleLoader::ResetGame() {
    // The parts are gathered before the first one is reset, since a reset may destroy others, as
    // this loader's does with its modes; a part that is gone by its turn is skipped.
    std::vector<host::Ref<host::Component>> parts;
    host::Scene* scene = object().scene();
    for (auto* c : host::FindComponents<IResetable>())
        if (auto* component = dynamic_cast<host::Component*>(c);
            component && component->object().scene() == scene)
            parts.emplace_back(component);
    for (auto& part : parts)
        if (auto* r = dynamic_cast<IResetable*>(part.get())) r->Reset();
}

void ModuleLoader::Reset() {
    for (auto& mode : gameModes)
        if (mode) host::Destroy(mode->object());
    gameModes.clear();
}
