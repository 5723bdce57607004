/*
 * Declares the component that ties the road logic to the scene. The authored fields are read when
 * OnStart builds the Road, the loader and the constructor, so later changes to the mask, the
 * smoothness or the spawn count do not reach the existing Road. Callers steer it through SetCar
 * and the Add requests and learn of progress through the events and callbacks. The public state
 * fields are shared with the Road's callbacks, which run from the physics step.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driving/controls/ICarManager.h"
#include "driving/road/Road.h"
#include "driving/road/RoadConstructor.h"
#include "driving/road/RoadItemsLoader.h"
#include "driving/road/RoadPrefab.h"
#include "driving/scene/IResetable.h"
#include "driving/scene/ISharedComponent.h"
#include "driving/taking/TakeBehaviour.h"
#include "driving/taking/TakeIteam.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

// Keeps an endless road of chained pieces ahead of the transform it follows (the main
// camera from the start; SetCar makes it follow a car) and places characters, drop-off
// places and special road pieces on request.
class IndefeniteController : public host::Component, public ISharedComponent, public IResetable {
public:
    IndefeniteController() = default;
    // Written by hand so that a copy does not share the running Road.
    IndefeniteController(const IndefeniteController& other);

    // --- authored -------------------------------------------------------------------
    std::vector<host::Ref<RoadPrefab>> roadPrefabs;
    // Used by GetRoadPrefab; the ordinary pieces come from roadConstructor, which is built from
    // roadPrefabs.
    std::vector<host::Ref<RoadPrefab>> winterRoadPrefabs;
    // Templates handed to the loader at the start; inactive entries are skipped.
    std::vector<RoadItemPrefab> prefabs;
    std::string gameName;
    std::vector<std::string> charecreNames;
    int roadMask = 0; // the layers item probes hit (the pieces' "Road"); 0: "Road"
    // A drop-off place needs two road probes whose heights differ by less than this.
    float roadSmoothness = 0.5f;
    // Pieces asked for at each refill.
    int roadSpawnCount = 3;
    // Scales the size noted for an ordinary tile, not the piece itself.
    float factor = 1;

    // --- state ----------------------------------------------------------------------
    host::Ref<host::Transform> _car; // the followed transform
    std::vector<host::Ref<host::Transform>> roads;
    host::Vector3 lastPosition;
    // Right joint of the newest piece, where the next one attaches; null before the first piece.
    host::Ref<host::Transform> lastRoadConnect;
    int roadIndex = 0;
    host::Ref<ICarManager> carManager;
    std::shared_ptr<RoadItemsLoader> roadItemsLoader;
    // Null until OnStart; requests made earlier have no effect.
    std::shared_ptr<Road> _road;
    // Next winter template when byIndex is set; wraps to 0 at the end of the list.
    int index = 0;
    bool byIndex = false;
    std::function<RoadItemType()> AddingCondition;
    float roadAmount = 0;
    std::shared_ptr<RoadConstructor> roadConstructor;
    std::weak_ptr<TakeBehaviour> takeBehaviour;
    // Set by GetForwordVector: the piece under the followed transform at the last match.
    host::Ref<RoadPrefab> currentRoad;
    // True while a character request is pending; blocks a second one.
    bool inCharecterCreate = false;
    bool inPlaceCreate = false;

    host::Event<host::Transform*> OnCarChange;
    host::Event<> OnRoadStart;
    host::Event<> OnCarChangeStart;

    host::Transform* Car() const { return _car.get(); }
    Road* road() const { return _road.get(); }

    // --- operations -----------------------------------------------------------------
    void SetCar(host::Transform* car);
    void StartCarChange() { OnCarChangeStart.Raise(); }
    void AddCharecter(float objectSzie, std::shared_ptr<TakeBehaviour> takeBehaviour,
                      std::function<void()> OnCreate = nullptr);
    void AddPlace(std::shared_ptr<TakeBehaviour> takeBehaviour,
                  std::function<void(host::Transform*)> OnCreate = nullptr);
    void AddCondition(std::function<RoadItemType()> addingCondition,
                      std::shared_ptr<TakeBehaviour> takeBehaviour);
    void AddByCondition(std::shared_ptr<TakeBehaviour> takeBehaviour);
    void AddPlaceAsRoad(int typeIndex);
    void CreateEmptyRoad() { CreateRoad(); }
    // The form the Road calls at a refill; waits 0.1 seconds.
    void CreateRoadwithDelay() { CreateRoadwithDelay(0.1f); }
    void CreateRoadwithDelay(float delay);
    void CreateRoad(); // places one ordinary piece now
    host::Vector3 GetForwordVector();
    RoadPrefab* GetRoadPrefab();
    void ClearRoad();
    void Reset() override;
    void SetNature(host::Transform*) {}
    void FlipRoadRenderer(host::Transform*) {}
    void DestroyRoad(RoadTile roadTile);
    bool FindPlaceOnRoad(RoadItemType type, host::Vector3& pos);

    // The pieces on the road now, oldest first.
    std::size_t PieceCount() const { return _road ? _road->roadList.size() : 0; }

    // --- steps ----------------------------------------------------------------------
    void OnEnable() override;
    // Runs Begin, which does its work once.
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Begin();
    void PlaceAtConnect(host::Transform& piece, RoadPrefab& prefab);
    bool begun_ = false;
};
