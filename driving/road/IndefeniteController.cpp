/*
 * Lays a chain of road pieces and passes item requests to a Road object, which decides when and
 * where they are met. OnStart builds the piece picker, the item loader and the Road, then lays the
 * first four pieces. After that the physics step drives Road::FixedUpdate, which calls back here
 * to destroy old pieces and to lay new ones after a short delay. lastRoadConnect carries the joint
 * from one piece to the next, so it is updated before a piece goes to the Road. Character and
 * place requests end in callbacks that may run at once or with a later piece.
 */
#include "driving/road/IndefeniteController.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "progression/WinterManager.h"

using host::Vector3;

// Takes over the authored setup, _car and roadAmount. The Road, the loader, the joint and the
// request flags start empty, so a copy builds its own road; a shared Road would call back into the
// source object, because its callbacks capture this.
IndefeniteController::IndefeniteController(const IndefeniteController& o)
    : host::Component(o), ISharedComponent(o), IResetable(o), roadPrefabs(o.roadPrefabs),
      winterRoadPrefabs(o.winterRoadPrefabs), prefabs(o.prefabs), gameName(o.gameName),
      charecreNames(o.charecreNames), roadMask(o.roadMask), roadSmoothness(o.roadSmoothness),
      roadSpawnCount(o.roadSpawnCount), factor(o.factor), _car(o._car), roadAmount(o.roadAmount) {}

// The Road keeps its own reference to the followed transform, so both are updated. Before the
// start just _car is stored, and Begin replaces it when there is a main camera.
void IndefeniteController::SetCar(host::Transform* car) {
    _car = car;
    if (_road) _road->ResetCar(car);
    OnCarChange.Raise(car);
}

void IndefeniteController::OnEnable() {
    if (_road) _road->ResetCar(_car.get());
    OnCarChange.Raise(_car.get());
}

void IndefeniteController::OnStart() {
    Begin();
}

void IndefeniteController::Begin() {
    // A second pass would replace the Road and lay four more pieces.
    if (begun_) return;
    begun_ = true;
    roadConstructor = std::make_shared<RoadConstructor>(roadPrefabs, DifficultyLevel::Low);
    Reset();
    if (host::Camera* cam = host::Camera::main()) _car = &cam->transform();
    OnCarChange.Raise(_car.get());
    roadItemsLoader = std::make_shared<RoadItemsLoader>(*this, charecreNames, gameName);
    int mask = roadMask != 0 ? roadMask : host::Layers::Mask("Road");
    // The create callback is the delayed one, so ordinary pieces asked for during
    // Road::FixedUpdate arrive after it has finished trimming its list.
    _road = std::make_shared<Road>(
        _car.get(), [this](RoadTile tile) { DestroyRoad(std::move(tile)); },
        [this] { CreateRoadwithDelay(); }, roadItemsLoader, mask, roadSmoothness, roadSpawnCount);
    // Four is the least that lets the road refill itself: once the followed transform is on the
    // newest piece, the Road's pointer becomes size - 1, and refilling needs at least 3. Three
    // pieces would give 2.
    for (int i = 0; i < 4; ++i)
        CreateRoad();
    for (auto& p : prefabs)
        if (p.active && p.transform) roadItemsLoader->Add(p.type, p.transform.get());
    OnRoadStart.Raise();
}

void IndefeniteController::OnPhysicsStep() {
    if (_road) _road->FixedUpdate();
}

// --- pieces -----------------------------------------------------------------------------------

void IndefeniteController::CreateRoad() {
    if (!_road || !roadConstructor) return;
    RoadPrefab* prefab = roadConstructor->GetPrefab();
    if (!prefab) {
        host::Log::Warning("IndefeniteController: no road piece template");
        return;
    }
    Vector3 at;
    if (lastRoadConnect) {
        at = prefab->GetConnectPosition(*lastRoadConnect);
    } else {
        Vector3 f = _car ? _car->position() : Vector3::zero();
        // The first piece starts one length behind the followed transform: at x 5 with a length of
        // 20 it is placed at x -15.
        at = {f.x - prefab->GetLenght(), f.y, 0};
    }
    at.z = 0;
    host::SceneObject& copy = host::Instantiate(prefab->object(), at, prefab->transform().rotation());
    RoadPrefab* piece = copy.GetComponent<RoadPrefab>();
    Vector3 p = copy.transform().position();
    lastPosition = {p.x, p.y, 0};
    lastRoadConnect = piece ? piece->GetRightConnectPoint() : nullptr;
    RoadTile tile;
    tile.size = (piece ? piece->GetLenght() : 0) * factor;
    tile.transform = copy.transform();
    // Comes last because AddRoad runs the waiting item requests, and their callbacks can reach
    // back into this component. It may also still move the piece onto the joint.
    _road->AddRoad(std::move(tile));
}

void IndefeniteController::CreateRoadwithDelay(float delay) {
    Invoke("CreateRoad", delay, [this] { CreateRoad(); });
}

void IndefeniteController::DestroyRoad(RoadTile roadTile) {
    if (host::Transform* t = roadTile.transform.get()) host::Destroy(t->object());
}

// Follows the placing rule of CreateRoad, but for a piece that already exists in the scene.
void IndefeniteController::PlaceAtConnect(host::Transform& placed, RoadPrefab& prefab) {
    if (lastRoadConnect) {
        placed.SetPosition(prefab.GetConnectPosition(*lastRoadConnect));
    } else {
        Vector3 f = _car ? _car->position() : Vector3::zero();
        placed.SetPosition({f.x - prefab.GetLenght(), f.y, 0});
    }
    Vector3 p = placed.position();
    lastPosition = {p.x, p.y, 0};
    lastRoadConnect = prefab.GetRightConnectPoint();
}

void IndefeniteController::AddPlaceAsRoad(int typeIndex) {
    // The Road holds one such request and serves it during a refill in place of an ordinary piece;
    // a later call replaces one that still waits.
    if (!_road) return;
    _road->AddPlaceAsRoad(
        [this](host::Transform* placed) {
            RoadPrefab* prefab = placed ? placed->object().GetComponent<RoadPrefab>() : nullptr;
            if (!prefab) {
                host::Log::Warning(
                    "AddPlaceAsRoad: the road place is not a road piece; an ordinary piece is laid");
                // The refill still needs its piece, so the unusable object is removed and an
                // ordinary piece is asked for.
                if (placed) host::Destroy(placed->object());
                CreateRoadwithDelay();
                return;
            }
            PlaceAtConnect(*placed, *prefab);
            RoadTile tile;
            tile.size = prefab->GetLenght();
            tile.transform = placed;
            _road->AddRoad(std::move(tile));
        },
        typeIndex);
}

void IndefeniteController::ClearRoad() {
    if (roads.empty()) return;
    if (host::Transform* t = roads.front().get()) host::Destroy(t->object(), 0.1f);
    roads.erase(roads.begin());
}

// Winter templates win when there is a WinterManager and the list is not empty. With byIndex they
// are taken in turn: three templates give 0, 1, 2, then 0 again. The random picks rely on Range
// leaving out its upper bound. Returns null when there is nothing to pick from.
RoadPrefab* IndefeniteController::GetRoadPrefab() {
    if (WinterManager::Instance() && !winterRoadPrefabs.empty()) {
        if (byIndex) {
            if (index >= int(winterRoadPrefabs.size())) index = 0;
            RoadPrefab* p = winterRoadPrefabs[std::size_t(index)].get();
            ++index;
            return p;
        }
        return winterRoadPrefabs[std::size_t(host::Random::Range(0, int(winterRoadPrefabs.size())))].get();
    }
    if (roadPrefabs.empty()) return nullptr;
    return roadPrefabs[std::size_t(host::Random::Range(0, int(roadPrefabs.size())))].get();
}

// Finds the piece whose joints enclose the followed x and returns the unit direction of its path
// there, in the xy plane. Falls back to +x when no piece fits. Also records the piece in
// currentRoad.
Vector3 IndefeniteController::GetForwordVector() {
    host::Transform* followed = _car.get();
    if (!followed || !_road) return {1, 0, 0};
    float x = followed->position().x;
    for (auto& tile : _road->roadList) {
        RoadPrefab* piece = tile.roadPrefab.get();
        if (!piece || !piece->roadPath) continue;
        host::Transform* l = piece->GetLeftConnectPoint();
        host::Transform* r = piece->GetRightConnectPoint();
        if (!l || !r || x < l->position().x || x > r->position().x) continue;
        currentRoad = piece;
        // The path's tangent where the followed transform is.
        const host::Spline& spline = piece->roadPath->spline;
        host::Transform& space = piece->roadPath->transform();
        float span = r->position().x - l->position().x;
        // The fraction is measured along x, not along the curve: joints at 10 and 30 with x 15
        // give 0.25, so the samples are at 0.25 and 0.26. The cap at 0.99 keeps the second sample
        // within the spline.
        float f = span > 0 ? host::Mathf::Clamp((x - l->position().x) / span, 0.0f, 0.99f) : 0;
        Vector3 a = space.TransformPoint(Vector3(RoadPrefab::GetPoint(spline, f), 0));
        Vector3 b = space.TransformPoint(Vector3(RoadPrefab::GetPoint(spline, f + 0.01f), 0));
        Vector3 d = b - a;
        d.z = 0;
        // Samples this close together give no usable direction to normalize.
        if (d.SqrMagnitude() < 1e-12f) return {1, 0, 0};
        return d.Normalized();
    }
    return {1, 0, 0};
}

void IndefeniteController::Reset() {
    // Grows the amount by half of itself plus one, at most 5 a call: 0 becomes 0.5, then 1.25;
    // from 9 upwards the step stays at 5.
    roadAmount = roadAmount + host::Mathf::Clamp((roadAmount + 1) * 0.5f, 0.0f, 5.0f);
}

// --- items ------------------------------------------------------------------------------------

void IndefeniteController::AddCharecter(float /*objectSzie*/, std::shared_ptr<TakeBehaviour> taker,
                                        std::function<void()> OnCreate) {
    // One character request at a time; further calls are ignored until the pending one is placed
    // or dropped.
    if (inCharecterCreate) return;
    if (!_road) {
        host::Log::Warning("AddCharecter: the road has not started");
        return;
    }
    // Set before the call, since the Road may place the character and clear the flag at once.
    inCharecterCreate = true;
    // A request can wait for a later piece, so the callback must not keep the taker alive or
    // assume this component still exists.
    std::weak_ptr<TakeBehaviour> weak = taker;
    host::Ref<IndefeniteController> self(this);
    _road->AddCharecter(
        [self, weak, OnCreate](host::Transform* charecter) {
            if (!self) return;
            if (self->carManager) self->carManager->SetItem(charecter);
            // Cleared before the taker is told, so it can ask for the next character from within
            // StartTaking.
            self->inCharecterCreate = false;
            if (auto t = weak.lock()) t->StartTaking(TakeIteam(charecter, RoadItemType::charecter));
            host::Log::Info("charecter");
            if (OnCreate) OnCreate();
        },
        0,
        [self] {
            // Without this a dropped request would leave the flag set and block later ones.
            if (self) self->inCharecterCreate = false;
        });
}

void IndefeniteController::AddPlace(std::shared_ptr<TakeBehaviour> taker,
                                    std::function<void(host::Transform*)> OnCreate) {
    if (inPlaceCreate) return;
    if (!_road) {
        host::Log::Warning("AddPlace: the road has not started");
        return;
    }
    // Works as in AddCharecter, except that a dropped request comes back through the same callback
    // with a null place.
    inPlaceCreate = true;
    std::weak_ptr<TakeBehaviour> weak = taker;
    host::Ref<IndefeniteController> self(this);
    _road->AddPlace([self, weak, OnCreate](host::Transform* place) {
        if (!self) return;
        self->inPlaceCreate = false;
        if (!place) return; // given up: no place template
        host::Log::Info("inPlaceCreate :");
        if (OnCreate) OnCreate(place);
        if (auto t = weak.lock()) t->StartTaking(TakeIteam(place, RoadItemType::place));
    });
}

void IndefeniteController::AddCondition(std::function<RoadItemType()> addingCondition,
                                        std::shared_ptr<TakeBehaviour> taker) {
    AddingCondition = std::move(addingCondition);
    takeBehaviour = taker;
}

void IndefeniteController::AddByCondition(std::shared_ptr<TakeBehaviour> taker) {
    // Remembers the taker even when no condition is set. The condition is asked once per call, and
    // a type other than character or place adds nothing.
    takeBehaviour = taker;
    if (!AddingCondition) return;
    switch (AddingCondition()) {
    case RoadItemType::charecter:
        AddCharecter(0, taker, nullptr);
        break;
    case RoadItemType::place:
        AddPlace(taker, nullptr);
        break;
    default:
        break;
    }
}

bool IndefeniteController::FindPlaceOnRoad(RoadItemType type, Vector3& pos) {
    host::Log::Info("PlacePositioning");
    pos = Vector3::zero();
    if (!_road) return false;
    Vector3 close, normal, spot;
    RoadPrefab* piece = nullptr;
    Nature* nature = nullptr;
    if (!_road->GetNearPosition(close, normal, piece)) return false;
    if (!_road->FindPlaceInRoadPlaces(type, piece, close, spot, nature)) return false;
    // Unreachable with a unit normal; no caller.
    if (Vector3::Dot(normal, Vector3::up()) > 20) {
        pos = spot;
        return true;
    }
    return false;
}
