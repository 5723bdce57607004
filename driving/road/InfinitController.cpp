/*
 * Lays fixed-size tiles in front of a car, adding one whenever the car nears the last recorded
 * position. OnStart settles the tile size and, when following the car position, lays three tiles;
 * the physics step then adds more. lastPosition drives the trigger, while lastRoad supplies the
 * joint for connector-based placing.
 */
#include "driving/road/InfinitController.h"

#include "platform/core/Host.h"
#include "platform/render/Renderer.h"

using host::Vector3;

void InfinitController::OnStart() {
    roadIndex = 0;
    if (autoCalculateSize && !roadPrefabs.empty() && roadPrefabs[0])
        if (auto* r = roadPrefabs[0]->object().GetComponent<host::SpriteRenderer>())
            size = r->bounds().size.x * factor;
    if (roadType == RoadType::byCarPosition && car) {
        Vector3 p = car->position() - Vector3{2 * size, 0, 0} + Vector3{0, Hight, 0};
        for (int i = 0; i < 3; ++i)
            CreateRoad(p);
    }
}

void InfinitController::OnPhysicsStep() {
    if (!car || roadPrefabs.empty()) return;
    // With size 10 and lastPosition.x 40, passing x 35 asks for a tile at 50; CreateRoad records
    // 50 as the new mark.
    if (car->position().x > lastPosition.x - size / 2) CreateRoad(lastPosition + Vector3{size, 0, 0});
}

void InfinitController::CreateRoad(Vector3 position) {
    if (roadPrefabs.empty()) return;
    if (roadIndex >= int(roadPrefabs.size())) roadIndex = 0;
    host::Transform* prefab = roadPrefabs[std::size_t(roadIndex)].get();
    if (!prefab) return;
    host::SceneObject& copy = host::Instantiate(prefab->object());
    RoadPatern tile;
    tile.road = copy.transform();
    if (host::Transform* group = copy.transform().FindChild("Connectors"))
        for (auto* c : group->children())
            tile.connectors.emplace_back(c);
    if (roadType == RoadType::byRodPoint && lastRoad.road && lastRoad.connectors.size() > 1 &&
        !tile.connectors.empty()) {
        // Distance from the tile's first connector to its origin; adding it to the previous tile's
        // second connector makes the two connectors meet.
        Vector3 offset = copy.transform().position() - tile.connectors[0]->position();
        copy.transform().SetPosition(lastRoad.connectors[1]->position() + offset);
    } else {
        copy.transform().SetPosition(position + Vector3{size * factor, 0, 0});
    }
    copy.transform().SetRotation(roadRotate ? prefab->rotation() : host::Quaternion::Identity());
    lastPosition = position;
    lastRoad = tile;
    _currentRoad = copy.transform();
    roadIndex = roadPrefabs.size() > 1 ? (roadIndex + 1) % int(roadPrefabs.size()) : 0;
}
