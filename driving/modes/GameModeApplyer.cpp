/*
 * Hands the shared components to the parts of a game-mode template, and picks and loads mode
 * entries. Both initialise methods go through InitializeAll, each with its own list, and neither
 * calls the other. GameMode::Load turns an entry's name into a live instance, or returns null when
 * the template is not found.
 */
#include "driving/modes/GameModeApplyer.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"

namespace {

void InitializeAll(const std::vector<host::Ref<host::SceneObject>>& parts, const InitData& data) {
    for (auto& part : parts) {
        if (!part) {
            host::Log::Warning("GameModeApplyer: a listed part is missing");
            continue;
        }
        auto* initable = part->GetComponent<IInitable>();
        // A missing part is skipped, but one of the wrong type throws, which leaves the parts
        // after it uninitialised.
        if (!initable) throw InvalidCast(part->name + " has no IInitable part");
        initable->Initialize(data);
    }
}

} // namespace

void GameModeApplyer::InitializeSharedComponents(const InitData& sceneData) {
    InitializeAll(initableComponents, sceneData);
}

void CoinCollectingModule::InitializeComponent(const InitData& initData) {
    // The name means the module's own list here, since it hides the base member.
    InitializeAll(initableComponents, initData);
}

GameModeApplyer* GameMode::Load() const {
    host::Log::Info(modName);
    host::SceneObject* prefab = host::assets().LoadTemplate("Modules/" + modName);
    if (!prefab) return nullptr;
    return host::Instantiate(*prefab).GetComponent<GameModeApplyer>();
}

const GameMode& GameModes::GetByIndex(int index) const {
    if (modes.empty()) throw std::out_of_range("GameModes: no modes");
    // With 3 modes, index 2 gives the last one, while 3 and -1 both fall back to the first.
    if (index < 0 || index >= int(modes.size())) return modes[0];
    return modes[std::size_t(index)];
}

const GameMode& GameModes::GetRandomMod() const {
    if (modes.empty()) throw std::out_of_range("GameModes: no modes");
    return modes[std::size_t(host::Random::Range(0, modes.size()))];
}
