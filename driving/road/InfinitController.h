#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

enum class RoadType { byCarPosition = 0, byRodPoint = 1 };
enum class RoadInfinitType { NoneInfinite = 0, Infinite = 1 };

// One placed tile and its connectors (the children of its child "Connectors").
struct RoadPatern {
    host::Ref<host::Transform> road;
    std::vector<host::Ref<host::Transform>> connectors;
};

// A simpler tiler of fixed-size road tiles ahead of a car; tiles are never removed.
class InfinitController : public host::Component {
public:
    RoadType roadType = RoadType::byCarPosition;
    host::Ref<host::Transform> car;
    float size = 0;
    float factor = 1;
    bool autoCalculateSize = true;
    bool autoUpdateSize = false;
    bool roadRotate = false;
    std::vector<host::Ref<host::Transform>> roadPrefabs;
    int roadIndex = 0;
    host::Vector3 lastPosition;
    RoadPatern lastRoad;
    host::Ref<host::Transform> _currentRoad;
    float Hight = 0;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void CreateRoad(host::Vector3 position);
};
