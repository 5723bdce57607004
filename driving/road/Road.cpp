/*
 * Keeps the list of laid pieces, decides when to drop and request pieces, and finds spots for
 * items on the road. The owner calls FixedUpdate each physics step; it asks for pieces through the
 * Create and Destroy callbacks, and finished pieces come back through AddRoad. Item requests probe
 * the road just beyond the view and, when no spot or template is ready, wait in skipedActions
 * until AddRoad has attached another piece. carPointer_ and refilledAt_ together keep one refill
 * from starting the next.
 */
#include "driving/road/Road.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "driving/car/ClutchBehaviour.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SplineShape.h"

using host::Vector3;

namespace {
// Lives as long as the host: a new run starts clean.
struct RoadState {
    int clearTrashhold = 0;
};
} // namespace

int& Road::clearTrashhold() {
    return host::Host::Current().State<RoadState>().clearTrashhold;
}

namespace {

std::string VectorText(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

Vector3 Flat(host::Vector2 v) {
    return {v.x, v.y, 0};
}

} // namespace

Road::Road(host::Transform* followed, std::function<void(RoadTile)> destroy, Action create,
           std::shared_ptr<RoadItemsLoader> itemsLoader, int roadMask, float smoothness, int respawnCount)
    : _itemsLoader(std::move(itemsLoader)), car(followed), Destroy(std::move(destroy)),
      Create(std::move(create)), _respawnCount(respawnCount), roadSmoothness(smoothness),
      _roadMask(roadMask) {}

// --- probes ---------------------------------------------------------------------------------

bool Road::GetNearPosition(Vector3 refPosition, Vector3& position, Vector3& normal, RoadPrefab*& roadPrefab) {
    // Starts one unit higher so that a reference point lying on the surface still hits it.
    Vector3 origin = refPosition + Vector3{0, 1, 0};
    host::RaycastHit hit = host::Physics::Raycast({origin.x, origin.y}, {0, -1}, 100, _roadMask);
    if (!hit) {
        // On a miss the outputs stay usable: the raised start point, a zero normal and no piece.
        // Some callers ignore the result and rely on this.
        position = origin;
        normal = Vector3::zero();
        roadPrefab = nullptr;
        return false;
    }
    position = Flat(hit.point);
    normal = Flat(hit.normal);
    host::SceneObject* root = hit.rootObject();
    // A hit can still yield no piece, when the root object of the collider carries no RoadPrefab.
    roadPrefab = root ? root->GetComponent<RoadPrefab>() : nullptr;
    return true;
}

bool Road::GetNearPosition(Vector3& position, Vector3& normal, RoadPrefab*& roadPrefab) {
    Vector3 corner;
    if (host::Camera* cam = host::Camera::main())
        corner = cam->ScreenToWorldPoint({cam->pixelWidth(), cam->pixelHeight(), 0});
    else if (car)
        corner = car->position();
    // Ten units past the screen corner, so the probe lands ahead of what the camera shows. Without
    // a camera the followed transform is the base, and without either the world origin.
    return GetNearPosition(corner + Vector3{10, 0, 0}, position, normal, roadPrefab);
}

void Road::GetNearPosition(Vector3 position, Vector3& nearPosition, Vector3& normal) {
    RoadPrefab* piece = nullptr;
    GetNearPosition(position, nearPosition, normal, piece);
    // With no piece or no sprite shape the plain probe result stands; otherwise the point is moved
    // onto the shape's edge.
    if (!piece) return;
    PlacePoint p = piece->GetPlacePoint(RoadItemType::charecter);
    if (!p.spriteShapeController) return;
    if (host::EdgeCollider* edge = p.spriteShapeController->edgeCollider()) {
        nearPosition = Flat(edge->ClosestPoint({nearPosition.x, nearPosition.y}));
    }
}

Vector3 Road::GetNearPosition(RoadPrefab*& roadPrefab) {
    Vector3 position, normal;
    GetNearPosition(position, normal, roadPrefab);
    return position;
}

bool Road::GetPlacePositioning(RoadItemType type, Vector3& pos) {
    Vector3 close, normal, spot;
    RoadPrefab* piece = nullptr;
    Nature* nature = nullptr;
    if (GetNearPosition(close, normal, piece) && FindPlaceInRoadPlaces(type, piece, close, spot, nature)) {
        // Takes x from the probe and just the height from the found spot.
        pos = {close.x, spot.y, close.z};
        return true;
    }
    pos = Vector3::zero();
    return false;
}

// Looks for the item's spot on the given piece, or on the newest one when the probe found none.
// Prefers the closest point on the shape's edge and falls back to the authored point. Fails when
// the road has no newest piece or neither source exists; nature may be set even then.
bool Road::FindPlaceInRoadPlaces(RoadItemType type, RoadPrefab* roadPrefab, Vector3 close, Vector3& position,
                                 Nature*& nature) {
    position = Vector3::zero();
    nature = nullptr;
    if (!lastRoad()) return false;
    RoadPrefab* piece = roadPrefab ? roadPrefab : lastRoad();
    PlacePoint p = piece->GetPlacePoint(type);
    nature = piece->nature.get();
    host::EdgeCollider* edge = p.spriteShapeController ? p.spriteShapeController->edgeCollider() : nullptr;
    // A probe point at the world origin counts as no probe, so the authored point is used.
    if (!edge || close.SqrMagnitude() < 1e-10f) {
        if (!p.point) return false;
        host::Log::Info("placePoint : FindPlaceInRoadPlaces");
        position = p.point->position();
    } else {
        host::Log::Info("spriteShapeController : FindPlaceInRoadPlaces");
        position = Flat(edge->ClosestPoint({close.x, close.y}));
    }
    position.z = 0;
    return true;
}

bool Road::FindPlaceOnRoadPlaces(RoadItemType type, Vector3& position, Nature*& nature) {
    position = Vector3::zero();
    nature = nullptr;
    // Works on the newest piece alone: the height comes from its authored point, and x from the
    // probe when that hits.
    if (!lastRoad()) return false;
    PlacePoint p = lastRoad()->GetPlacePoint(type);
    if (!p.point) return false;
    Vector3 close, normal;
    RoadPrefab* piece = nullptr;
    if (GetNearPosition(close, normal, piece)) {
        position = {close.x, p.point->position().y, close.z};
        nature = piece ? piece->nature.get() : nullptr;
    } else {
        position = p.point->position();
    }
    return true;
}

// --- items ------------------------------------------------------------------------------------

host::Transform* Road::CreatePrefab(RoadItemType type, Vector3 position) {
    if (!_itemsLoader) return nullptr;
    host::Transform* item = _itemsLoader->GetPrefab(type, -1);
    if (!item) return nullptr;
    item->SetPosition(position);
    return item;
}

// A request with no template, now or to come, is given up; otherwise it waits for the next piece.
static bool WillNeverHaveTemplate(const RoadItemsLoader* loader, RoadItemType type) {
    // A missing character template may still arrive while the loader is loading, so that request
    // waits. For other types nothing more is expected and the answer is final.
    if (!loader) return true;
    if (loader->HasPrefab(type)) return false;
    return type != RoadItemType::charecter || loader->loaded();
}

void Road::AddCharecter(TransformCallback OnCreateCall, float objectSize, Action OnDropped) {
    CharecterPositioning(std::move(OnCreateCall), objectSize, std::move(OnDropped));
}

// Ends in one of three ways: the item is placed and reported, the request is dropped because no
// template will come, or it is queued for the next piece.
void Road::CharecterPositioning(TransformCallback OnCreateCall, float objectSize, Action OnDropped) {
    Vector3 close, normal, spot;
    RoadPrefab* piece = nullptr;
    Nature* nature = nullptr;
    // The result is not checked: on a miss piece stays null and the search falls back to the
    // newest piece.
    GetNearPosition(close, normal, piece);
    if (FindPlaceInRoadPlaces(RoadItemType::charecter, piece, close, spot, nature)) {
        if (host::Transform* item = CreatePrefab(RoadItemType::charecter, spot)) {
            // Clears scenery around the item; a size of 0 leaves it alone.
            if (objectSize != 0 && nature) nature->DeactivateNatureOnPosition(close, objectSize);
            if (OnCreateCall) OnCreateCall(item);
            return;
        }
        if (WillNeverHaveTemplate(_itemsLoader.get(), RoadItemType::charecter)) {
            host::Log::Warning("AddCharecter: no character template; the request is dropped");
            if (OnDropped) OnDropped();
            return;
        }
    }
    // Holds its own copies of the callbacks, since the retry may fail and queue itself again.
    skipedActions.push_back([this, OnCreateCall, objectSize, OnDropped] {
        host::Log::Info("Saved Action");
        CharecterPositioning(OnCreateCall, objectSize, OnDropped);
    });
}

void Road::AddPlace(TransformCallback OnCreateCall) {
    PlacePositioning(std::move(OnCreateCall));
}

void Road::PlacePositioning(TransformCallback OnCreateCall) {
    Vector3 close, normal, c2, normal2, spot;
    RoadPrefab* piece = nullptr;
    RoadPrefab* piece2 = nullptr;
    Nature* nature = nullptr;
    bool hit = GetNearPosition(close, normal, piece);
    // A second probe three units to the left tests how level the road is. With a smoothness of
    // 0.5, heights 2.0 and 2.3 pass, 2.0 and 2.7 do not. A miss returns a point four units above
    // the first, which fails the test as well.
    GetNearPosition(close + Vector3{-3, 3, 0}, c2, normal2, piece2);
    host::Log::Info("GetNearPosition : " + VectorText(close) + "." + VectorText(c2));
    if (hit && FindPlaceInRoadPlaces(RoadItemType::place, piece2, close, spot, nature) &&
        std::fabs(close.y - c2.y) < roadSmoothness) {
        if (host::Transform* item = CreatePrefab(RoadItemType::place, spot)) {
            if (OnCreateCall) OnCreateCall(item);
            return;
        }
        if (WillNeverHaveTemplate(_itemsLoader.get(), RoadItemType::place)) {
            host::Log::Warning("AddPlace: no place template; the request is dropped");
            // Null tells the caller that the request is over, so it can allow a new one.
            if (OnCreateCall) OnCreateCall(nullptr);
            return;
        }
    }
    skipedActions.push_back([this, OnCreateCall] { PlacePositioning(OnCreateCall); });
}

// Stores the request without laying anything; FixedUpdate runs it at the next refill in place of
// one ordinary piece. A second call before then replaces the first.
void Road::AddPlaceAsRoad(TransformCallback createFunction, int typeIndex) {
    placeAdd = true;
    CreatePlace = [this, createFunction, typeIndex] {
        host::Transform* piece =
            _itemsLoader ? _itemsLoader->GetPrefab(RoadItemType::roadPlace, typeIndex) : nullptr;
        // Cleared before the piece is laid, so the remaining turns of the refill lay ordinary
        // pieces.
        placeAdd = false;
        if (!piece) {
            // A bad index must not take the physics step down: lay an ordinary piece instead.
            host::Log::Warning("AddPlaceAsRoad: no road place template " + std::to_string(typeIndex) +
                               "; an ordinary piece is laid");
            if (Create) Create();
            return;
        }
        if (createFunction) createFunction(piece);
    };
}

// --- pieces -----------------------------------------------------------------------------------

void Road::AddRoad(RoadTile roadTile) {
    host::Transform* t = roadTile.transform.get();
    if (!t) return;
    // Taken before the piece is attached, so it holds the position the caller gave.
    if (roadList.empty()) firstRoadPosition = t->position();
    RoadPrefab* piece = t->object().GetComponent<RoadPrefab>();
    roadTile.roadPrefab = piece;
    RoadPrefab* newest = lastRoad();
    if (newest && piece) {
        host::Transform* joint = newest->GetRightConnectPoint();
        if (joint) {
            if (newest->roughness != piece->roughness) {
                // Between pieces of different roughness the joint moves back one unit and takes
                // the new piece's direction: a joint at x 30 facing +x goes to 29, which makes the
                // pieces overlap. The older piece is set to z 1. This must come before the new
                // piece is connected to the joint.
                joint->SetPosition(joint->position() - joint->right());
                if (host::Transform* left = piece->GetLeftConnectPoint()) SetRightAxis(*joint, left->right());
                Vector3 p = newest->transform().position();
                newest->transform().SetPosition({p.x, p.y, 1});
            }
            piece->ConnectToTransform(*joint);
        }
    }
    // Set before the waiting requests run, because they search the newest piece.
    lastRoad_ = piece;
    roadList.push_back(std::move(roadTile));
    // Placements waiting for a piece; one that fails again queues itself anew.
    std::vector<Action> waiting;
    // Swapped out first: a retry that fails appends to skipedActions, which would disturb a loop
    // over that same list.
    waiting.swap(skipedActions);
    for (auto& action : waiting)
        if (action) action();
}

Vector3 Road::RoadPositioning(RoadPrefab& roadPrefab) {
    host::Transform* joint = lastRoad() ? lastRoad()->GetRightConnectPoint() : nullptr;
    Vector3 base = joint ? joint->position() : Vector3::zero();
    return base + Vector3{roadPrefab.GetLenght(), 0, 0};
}

void Road::ClearTrashOfCount() {
    if (carPointer_ < 3) return;
    // A pointer of 5 removes the two oldest pieces and leaves the pointer at 2.
    int count = carPointer_ - 3;
    for (int i = 0; i < count && !roadList.empty(); ++i) {
        if (Destroy) Destroy(roadList.front());
        roadList.erase(roadList.begin());
    }
    carPointer_ = 2;
    host::Log::Info("Set Pointer :2");
}

// Checks whether the followed transform has reached the newest piece; if so, drops old pieces and
// asks for new ones. Otherwise it changes nothing while the pointer is below 3.
void Road::FixedUpdate() {
    if (carPointer_ >= int(roadList.size())) return;
    RoadPrefab* newest = lastRoad();
    // Once per newest piece: until the requested pieces arrive the followed transform stays on
    // the same newest piece, and refilling again would grow the road without bound.
    if (newest && refilledAt_.get() == newest) return;
    host::Transform* followed = car.get();
    if (newest && followed) {
        host::Transform* right = newest->GetRightConnectPoint();
        float end = right ? right->position().x : newest->transform().position().x;
        // With the right joint at x 100 and a length of 20, the newest piece counts as reached
        // beyond x 80.
        if (followed->position().x > end - newest->GetLenght()) carPointer_ = int(roadList.size()) - 1;
    }
    if (carPointer_ < 3) return;
    refilledAt_ = newest;
    // Drop the oldest piece, and more while more than a few pieces lie behind.
    int behind = int(roadList.size()) - 1;
    // Counts the pieces besides the newest; at least one goes at each refill, however short the
    // road is.
    int drop = std::max(1, behind - kPiecesBehind);
    for (int i = 0; i < drop && !roadList.empty(); ++i) {
        if (Destroy) Destroy(roadList.front());
        roadList.erase(roadList.begin());
    }
    // One dropped piece is left out of the count here; the loop below then takes one off per
    // requested piece. With one drop and three requests a pointer of 3 ends at 0, so the next
    // refill waits until the newest piece is reached again.
    carPointer_ -= drop - 1;
    for (int i = 0; i < _respawnCount; ++i) {
        carPointer_ = std::max(0, carPointer_ - 1);
        // A pending special piece takes the first turn, because running it clears placeAdd.
        if (placeAdd && CreatePlace)
            CreatePlace();
        else if (Create)
            Create();
    }
    // The ordinary pieces of this refill are still on their way, so the special piece must not
    // trigger another one.
    if (lastRoad() != newest) refilledAt_ = lastRoad(); // a special piece was laid at once
}
