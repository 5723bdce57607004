/*
 * Keeps item templates by type and hands out active copies of them. The constructor starts a
 * routine that requests the character templates, waits until every request is done and registers
 * the results through Add, the same entry point that other item types use. Until that routine
 * ends, a request for a character can come back null.
 */
#include "driving/road/RoadItemsLoader.h"

#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

RoadItemsLoader::RoadItemsLoader(host::Component& mono, std::vector<std::string> charecreNames,
                                 std::string gameName)
    : _mono(mono) {
    mono.StartRoutine(LoadCharecters(std::move(charecreNames), std::move(gameName)));
}

void RoadItemsLoader::Add(RoadItemType type, host::Transform* prefab) {
    _roadItemPrefabs[type].emplace_back(prefab);
}

// Counts registered entries without looking at them, so GetPrefab may still return null after a
// true answer if the template itself is gone.
bool RoadItemsLoader::HasPrefab(RoadItemType type) const {
    auto it = _roadItemPrefabs.find(type);
    return it != _roadItemPrefabs.end() && !it->second.empty();
}

int RoadItemsLoader::GetTypeRandomIndex(RoadItemType type) {
    auto it = _roadItemPrefabs.find(type);
    int size = it == _roadItemPrefabs.end() ? 0 : int(it->second.size());
    // The index moves round in turn and is not random. A new type starts from a stored 0, so three
    // templates are handed out as 1, 2, 0, 1. With no templates the result is 0, which GetPrefab
    // then rejects as past the end.
    int next = _roadItemPrefabsRondom[type] + 1;
    if (next >= size) next = 0;
    _roadItemPrefabsRondom[type] = next;
    return next;
}

host::Transform* RoadItemsLoader::GetPrefab(RoadItemType type, int typeIndex) {
    auto it = _roadItemPrefabs.find(type);
    if (it == _roadItemPrefabs.end()) return nullptr;
    if (typeIndex < 0) typeIndex = GetTypeRandomIndex(type);
    // An index past the list would reach a missing template inside the physics step.
    if (typeIndex >= int(it->second.size())) {
        host::Log::Warning("RoadItemsLoader: no template " + std::to_string(typeIndex) +
                           " for this item type");
        return nullptr;
    }
    host::Transform* prefab = it->second[std::size_t(typeIndex)].get();
    if (!prefab) return nullptr;
    host::SceneObject& copy = host::Instantiate(prefab->object());
    copy.name = prefab->object().name;
    copy.SetActive(true);
    return &copy.transform();
}

host::Routine RoadItemsLoader::LoadCharecters(std::vector<std::string> names, std::string gameName) {
    co_await host::WaitSeconds{1};
    std::vector<std::shared_ptr<host::AssetRequest>> requests;
    for (auto& name : names) {
        requests.push_back(host::assets().LoadTemplateAsync("Chaercters/" + gameName + "/" + name));
        co_await host::NextFrame{};
    }
    while (true) {
        bool done = true;
        for (auto& r : requests)
            done = done && r->isDone();
        if (done) break;
        co_await host::NextFrame{};
    }
    // A name whose asset did not arrive is skipped, so there may be fewer templates than names.
    for (auto& r : requests)
        if (host::SceneObject* asset = r->asset()) Add(RoadItemType::charecter, &asset->transform());
    loaded_ = true;
}
