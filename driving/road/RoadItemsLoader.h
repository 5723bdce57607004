#pragma once
#include <map>
#include <string>
#include <vector>

#include "driving/taking/TakeIteam.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

// The templates of road items (characters to pick up, drop-off places, special road
// pieces), and the loading of the game's characters from the asset store.
class RoadItemsLoader {
public:
    // Starts the character loading routine on `mono` at once.
    RoadItemsLoader(host::Component& mono, std::vector<std::string> charecreNames, std::string gameName);

    host::Ref<host::Component> _mono;
    std::map<RoadItemType, std::vector<host::Ref<host::Transform>>> _roadItemPrefabs; // registration order
    std::map<RoadItemType, int> _roadItemPrefabsRondom; // the last handed-out index
    int _index = 0;

    void Add(RoadItemType type, host::Transform* prefab);
    // A copy of the template at typeIndex (the next in turn when typeIndex < 0), named like
    // the template and active; none when the type has no template there.
    host::Transform* GetPrefab(RoadItemType type, int typeIndex = -1);
    int GetTypeRandomIndex(RoadItemType type);
    void MakePrefabListRandom(RoadItemType) {}

    bool HasPrefab(RoadItemType type) const;
    // The character loading routine has ended.
    bool loaded() const { return loaded_; }

private:
    host::Routine LoadCharecters(std::vector<std::string> names, std::string gameName);
    bool loaded_ = false;
};
