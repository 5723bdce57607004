#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "driving/scene/IInitable.h"
#include "driving/scene/ModuleLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

// A scene part of the wrong type where a mode expects another.
class InvalidCast : public std::logic_error {
public:
    explicit InvalidCast(const std::string& what) : std::logic_error(what) {}
};

// A class the shared-component dictionary does not list.
class MissingSharedComponent : public std::logic_error {
public:
    explicit MissingSharedComponent(const std::string& what) : std::logic_error(what) {}
};

// The root of a game-mode template: lists the mode's parts that take shared components.
class GameModeApplyer : public host::Component {
public:
    std::vector<host::Ref<host::SceneObject>> initableComponents; // authored, in child order
    host::Sprite carIcon, missionIcon;

    // Initialize on each listed part in order; a part without IInitable is an InvalidCast.
    void InitializeSharedComponents(const InitData& sceneData);

    // The entry named by M's class: none when empty; MissingSharedComponent when absent;
    // InvalidCast when it holds another type.
    template <class M> static M* Cast(const InitData& sourceData) {
        const std::string key = ClassNameOf(typeid(M));
        auto it = sourceData.find(key);
        if (it == sourceData.end()) throw MissingSharedComponent("no shared component " + key);
        host::Component* c = it->second.get();
        if (!c) return nullptr;
        M* m = dynamic_cast<M*>(c);
        if (!m) throw InvalidCast("shared component " + key + " is a " + ClassNameOf(typeid(*c)));
        return m;
    }
};

// A mode root that also initialises parts of its own.
class Initializer {
public:
    virtual ~Initializer() = default;
    virtual void InitializeComponent(const InitData& initData) = 0;
};

class CoinCollectingModule : public GameModeApplyer, public Initializer {
public:
    std::vector<host::Ref<host::SceneObject>> initableComponents; // its own list, beside the base list

    void InitializeComponent(const InitData& initData) override;
};

// A mode entry as a data asset: loads "Modules/" + modName.
struct GameMode {
    std::string modName;
    GameModeApplyer* Load() const;
};

// A list of mode entries as a data asset.
struct GameModes {
    std::vector<GameMode> modes;
    float roadRoughness = 0, maxHeightAmount = 0, amount = 0;

    // modes[index], or modes[0] when index is not below the count.
    const GameMode& GetByIndex(int index) const;
    const GameMode& GetRandomMod() const;
    std::vector<GameMode> GetAll() const { return modes; }
};

// A component with empty steps.
class GameModeInit : public host::Component {};
