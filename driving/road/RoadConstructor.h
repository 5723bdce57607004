#pragma once
#include <vector>

#include "driving/road/RoadTypes.h"
#include "platform/core/Ref.h"

class RoadPrefab;

// Chooses the next road piece from a roughness class derived from the difficulty and the
// history of classes chosen so far.
class RoadConstructor {
public:
    RoadConstructor(std::vector<host::Ref<RoadPrefab>> roadPrefabs, DifficultyLevel difficultyLevel)
        : roadPrefabs(std::move(roadPrefabs)), difficultyLevel(difficultyLevel) {}

    std::vector<host::Ref<RoadPrefab>> roadPrefabs;
    std::vector<RoadRoughnessType> roadRoughnessTypes; // oldest first
    DifficultyLevel difficultyLevel;

    RoadRoughnessType lastRoughnessType() const {
        return roadRoughnessTypes.empty() ? RoadRoughnessType::straight : roadRoughnessTypes.back();
    }

    RoadPrefab* GetPrefab();
    RoadRoughnessType GetRoughnessLogic();
    RoadPrefab* GetPrefabByRoughness(RoadRoughnessType roughness);
    RoadPrefab* GetRandomRoad();
};
