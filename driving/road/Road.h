#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/road/Nature.h"
#include "driving/road/RoadItemsLoader.h"
#include "driving/road/RoadPrefab.h"
#include "driving/taking/TakeIteam.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// One entry of the piece list.
struct RoadTile {
    float size = 0;
    host::Ref<host::Transform> transform;
    host::Ref<RoadPrefab> roadPrefab;
    std::vector<RoadItemType> items;
};

// An authored road item template.
struct RoadItemPrefab {
    RoadItemType type = RoadItemType::charecter;
    host::Ref<host::Transform> transform;
    int typeIndex = 0;
    bool active = true; // registered at start
};

// The rolling list of placed road pieces, with the rules for placing items on them.
class Road {
public:
    using TransformCallback = std::function<void(host::Transform*)>;
    using Action = std::function<void()>;

    Road(host::Transform* car, std::function<void(RoadTile)> destroy, Action create,
         std::shared_ptr<RoadItemsLoader> itemsLoader, int roadMask, float roadSmoothness, int respawnCount);

    std::vector<RoadTile> roadList; // oldest first
    std::shared_ptr<RoadItemsLoader> _itemsLoader;
    host::Vector3 firstRoadPosition;
    int full = 0;
    host::Ref<host::Transform> car;
    static int& clearTrashhold();
    std::function<void(RoadTile)> Destroy;
    Action Create;
    Action CreatePlace;
    int _spawonProblem = 0;
    int _respawnCount = 3;
    bool placeAdd = false;
    float roadSmoothness = 0.5f;
    int _roadMask = 0;
    std::vector<Action> skipedActions;
    // Pieces kept behind the followed transform at a refill.
    static constexpr int kPiecesBehind = 3;

    int carPointer() const { return carPointer_; }
    void SetCarPointer(int value) { carPointer_ = value; }
    RoadPrefab* lastRoad() const { return lastRoad_.get(); }

    // The probe just beyond the right edge of the screen.
    bool GetNearPosition(host::Vector3& position, host::Vector3& normal, RoadPrefab*& roadPrefab);
    // The road probe below refPosition.
    bool GetNearPosition(host::Vector3 refPosition, host::Vector3& position, host::Vector3& normal,
                         RoadPrefab*& roadPrefab);
    // Below position; snapped to the hit piece's character place edge when it has one.
    void GetNearPosition(host::Vector3 position, host::Vector3& nearPosition, host::Vector3& normal);
    host::Vector3 GetNearPosition(RoadPrefab*& roadPrefab);
    bool GetPlacePositioning(RoadItemType type, host::Vector3& pos);
    bool FindPlaceInRoadPlaces(RoadItemType type, RoadPrefab* roadPrefab, host::Vector3 close,
                               host::Vector3& position, Nature*& nature);
    bool FindPlaceOnRoadPlaces(RoadItemType type, host::Vector3& position, Nature*& nature);

    // `OnDropped` runs when the request is given up (no character template will ever come).
    void AddCharecter(TransformCallback OnCreateCall, float objectSize, Action OnDropped = nullptr);
    void AddPlace(TransformCallback OnCreateCall);
    void AddPlaceAsRoad(TransformCallback createFunction, int typeIndex);
    void AddRoad(RoadTile roadTile);
    // The refill, run in every physics step of the road component.
    void FixedUpdate();
    void ResetCar(host::Transform* newCar) { car = newCar; }
    host::Vector3 RoadPositioning(RoadPrefab& roadPrefab);
    void ClearTrashOfCount();

private:
    void CharecterPositioning(TransformCallback OnCreateCall, float objectSize, Action OnDropped);
    void PlacePositioning(TransformCallback OnCreateCall);
    host::Transform* CreatePrefab(RoadItemType type, host::Vector3 position);

    int carPointer_ = 0;
    host::Ref<RoadPrefab> lastRoad_;
    host::Ref<RoadPrefab> refilledAt_; // the newest piece when the last refill ran
};
