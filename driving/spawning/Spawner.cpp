/*
 * Turns the description of a run into road items, creating one per request. IECreateScoreOpening
 * only packs its arguments; the first request makes StartWalk fix a base point for the chosen
 * placement, and Create then offsets item i from that base, copies the prefab and picks a random
 * sprite variant. CreateGiftScore reuses this with a run of one, while CreateScore copies straight
 * to a given spot. Iterators point back at their Sequence, so it must outlive the loop that walks
 * it.
 */
#include "driving/spawning/Spawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "driving/road/IndefeniteController.h"
#include "driving/road/Road.h"
#include "driving/road/RoadPrefab.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "shell/ResponsiveCamera.h"

using host::Quaternion;
using host::Vector3;

namespace {

Road* RoadOf(IndefeniteController* c) {
    return c ? c->road() : nullptr;
}

// The road surface beyond the right edge of the view.
bool BeyondView(IndefeniteController* c, Vector3& pos, Vector3& normal, RoadPrefab*& piece) {
    piece = nullptr;
    Road* road = RoadOf(c);
    return road && road->GetNearPosition(pos, normal, piece);
}

// The road surface at the farthest laid point: used when the probe beyond the view finds no
// road yet (the next pieces are still to come), so that an item is never left in mid-air.
bool AtRoadEnd(IndefeniteController* c, Vector3& pos, Vector3& normal, RoadPrefab*& piece) {
    Road* road = RoadOf(c);
    RoadPrefab* last = road ? road->lastRoad() : nullptr;
    host::Transform* end = last ? last->GetRightConnectPoint() : nullptr;
    if (!end) return false;
    constexpr float kInset = 0.5f; // inside the newest piece, not on its joint
    Vector3 e = end->position();
    Vector3 hit, n;
    RoadPrefab* hitPiece = nullptr;
    // The probe starts at least 10 above the joint: for an end at (200, 3) and pos.y 0 it starts
    // at (199.5, 13). The results go to locals first, so a failed probe leaves the caller's values
    // untouched.
    if (!road->GetNearPosition({e.x - kInset, std::max(pos.y, e.y + 10), 0}, hit, n, hitPiece)) return false;
    pos = hit;
    normal = n;
    piece = hitPiece;
    return true;
}

// The road surface straight below `p`.
Vector3 SurfaceBelow(IndefeniteController* c, Vector3 p) {
    // Starting from p means that without a road the point comes back unchanged.
    Vector3 s = p, n;
    if (Road* road = RoadOf(c)) road->GetNearPosition(p, s, n);
    return s;
}

// A zero normal has no direction to turn towards, so the item stays upright. This happens when
// there is no road, as StartWalk clears n_ beforehand.
Quaternion UpAlong(Vector3 n) {
    if (n.SqrMagnitude() < 1e-10f) return Quaternion::Identity();
    return Quaternion::FromToRotation(Vector3::up(), n);
}

// Finds the copied component by its position in the component list, which picks the right one even
// if the object carries several of the same type. It relies on the copy keeping the component
// order and on the prefab being in its own object's list, since the search has no other end.
SpawnItem* Copy(SpawnItem& prefab, Vector3 position, Quaternion rotation) {
    const host::SceneObject& source = prefab.object();
    std::size_t index = 0;
    while (source.components()[index].get() != &prefab)
        ++index;
    host::SceneObject& copy = host::Instantiate(source, position, rotation);
    return static_cast<SpawnItem*>(copy.components()[index].get());
}

void ScaleToSize(SpawnItem& item, float size) {
    if (auto* r = item.SpriteRenderer())
        ResponsiveCamera::CameraAspect::PlaceScaleRnederer(item.transform(), *r, size);
}

} // namespace

// --- the lazy run -------------------------------------------------------------------------

Spawner::Sequence::iterator& Spawner::Sequence::iterator::operator++() {
    // Dropping the owner is what makes an iterator equal to end(). Equality compares only whether
    // both are finished, so it can't tell two running iterators apart.
    current_ = owner_ ? owner_->Next() : nullptr;
    if (!current_) owner_ = nullptr;
    return *this;
}

Spawner::Sequence::iterator Spawner::Sequence::begin() {
    walking_ = false;
    iterator it(this);
    it.current_ = First();
    if (!it.current_) it.owner_ = nullptr;
    return it;
}

// Clearing the flag makes Next run StartWalk again. Items from an earlier walk stay in the scene.
SpawnItem* Spawner::Sequence::First() {
    walking_ = false;
    return Next();
}

void Spawner::Sequence::StartWalk() {
    walking_ = true;
    index_ = 0;
    // An offset shorter than about 0.00001 counts as not given and yields a spacing of 15;
    // otherwise only its x is used, so {6, 0, 0} puts the steps 6 apart.
    spacing_ = args_.spawnOffset.SqrMagnitude() < 1e-10f ? 15.0f : args_.spawnOffset.x;
    b_ = n_ = b2_ = d_ = {};
    piece_ = nullptr;
    IndefeniteController* road = args_.road.get();
    switch (args_.placement) {
    case SpawnPlacement::OnRoad: {
        Vector3 pos;
        // No character place ahead: the run is laid out from the world origin.
        if (Road* r = RoadOf(road); !r || !r->GetPlacePositioning(RoadItemType::charecter, pos)) pos = {};
        b_ = pos;
        break;
    }
    case SpawnPlacement::OnRoadBonusPlaces: {
        RoadPrefab* piece = nullptr;
        BeyondView(road, b_, n_, piece);
        Vector3 s = b_ + Vector3{4, 10, 0}, n;
        RoadPrefab* below = nullptr;
        // A second probe 4 further right gives the slope as a vector: a road that rises 3 over
        // that stretch makes d_ (4, 3, 0).
        if (Road* r = RoadOf(road)) r->GetNearPosition(b_ + Vector3{4, 10, 0}, s, n, below);
        b2_ = s;
        d_ = b2_ - b_;
        break;
    }
    case SpawnPlacement::NearToPlayer: {
        host::Transform* car = road ? road->Car() : nullptr;
        Vector3 c = car ? car->position() : Vector3{};
        // The run starts 20 ahead of the car at the car's height. This base is taken once, so
        // items requested later don't follow the car.
        b_ = {c.x + 20, c.y, 0};
        break;
    }
    case SpawnPlacement::RightOnRoad: {
        RoadPrefab* piece = nullptr;
        if (!BeyondView(road, b_, n_, piece)) AtRoadEnd(road, b_, n_, piece);
        piece_ = piece;
        break;
    }
    }
}

SpawnItem* Spawner::Sequence::Next() {
    if (!walking_) StartWalk();
    // The walk stays marked as running after its last item, so further calls keep returning null
    // instead of starting over.
    if (index_ >= args_.count || !args_.prefab) return nullptr;
    SpawnItem* item = Create(index_);
    ++index_;
    return item;
}

SpawnItem* Spawner::Sequence::Create(int i) {
    IndefeniteController* road = args_.road.get();
    SpawnItem& prefab = *args_.prefab;
    SpawnItem* item = nullptr;
    float fi = float(i);
    switch (args_.placement) {
    case SpawnPlacement::OnRoad: {
        Vector3 s = SurfaceBelow(road, {b_.x + fi * spacing_, b_.y + 10, 0});
        item = Copy(prefab, {s.x, s.y + args_.placementUpoffset, s.z}, Quaternion::Identity());
        break;
    }
    case SpawnPlacement::RightOnRoad: {
        // The base is raised by 10 so that the probe starts above the road, even where it climbs a
        // little. Each item is then moved 2 * i along x from its hit: with spacing 15, item 2 is
        // probed 30 past the base and placed 4 beyond the hit.
        Vector3 s = SurfaceBelow(road, {b_.x + fi * spacing_, b_.y + 10, 0});
        item = Copy(prefab, {s.x + 2 * fi, s.y + args_.placementUpoffset, s.z}, UpAlong(n_));
        // Each item of the run is passed to the piece found under the base point, not to one
        // looked up for its own position.
        if (args_.roadItem != RoadItemType::None && piece_) piece_->SetOnRoad(item->transform());
        break;
    }
    case SpawnPlacement::OnRoadBonusPlaces: {
        float len = d_.Magnitude();
        Vector3 u = len > 1e-5f ? d_ / len : Vector3{};
        // A quarter sine wave that flattens towards the end: with count 4, item 0 rises 0 and item
        // 2 about 2.47. It stays below 3.5 because i is less than count, and Next has already
        // ruled out a count of 0.
        float rise = 3.5f * std::sin((fi / float(args_.count)) * std::numbers::pi_v<float> / 2);
        // The run is shifted along the slope by twice its height difference: d_ (4, 3, 0) has
        // length 5, so the shift is (4.8, 3.6, 0). For a falling slope both factors are negative
        // in y, so the shift still goes up.
        item = Copy(prefab, b2_ + 2 * u * d_.y + Vector3{3 * fi, 5 + rise, 0}, UpAlong(n_));
        break;
    }
    case SpawnPlacement::NearToPlayer: {
        float r = host::Random::Range(0.0f, args_.placementUpoffset);
        item = Copy(prefab, {b_.x + 15 * fi, b_.y + r, 0}, Quaternion::Identity());
        host::Log::Info("SetNextView");
        break;
    }
    }
    item->SetNextView(true);
    // Size takes effect only for RightOnRoad; the other placements ignore scaleByScreen here.
    if (args_.placement == SpawnPlacement::RightOnRoad && args_.scaleByScreen) ScaleToSize(*item, args_.size);
    return item;
}

// --- the spawner --------------------------------------------------------------------------

Spawner::Sequence Spawner::IECreateScoreOpening(IndefeniteController& indefeniteController, SpawnItem& prefab,
                                                int count, SpawnPlacement spawnPlacement,
                                                float placementUpoffset, bool scaleByScreen, float size,
                                                Vector3 spawnOffset, RoadItemType roadItem) {
    Sequence::Args a;
    a.road = &indefeniteController;
    a.prefab = &prefab;
    a.count = count;
    a.placement = spawnPlacement;
    a.placementUpoffset = placementUpoffset;
    a.scaleByScreen = scaleByScreen;
    a.size = size;
    a.spawnOffset = spawnOffset;
    a.roadItem = roadItem;
    return Sequence(std::move(a));
}

SpawnItem* Spawner::CreateGiftScore(IndefeniteController& indefeniteController, SpawnItem& prefab,
                                    SpawnPlacement placement, float placementOffset) {
    // Scaling is off in the run because Create would apply it for one placement only; the call
    // below scales the gift for all of them.
    SpawnItem* item = IECreateScoreOpening(indefeniteController, prefab, 1, placement, placementOffset, false,
                                           4, {}, RoadItemType::None)
                          .First();
    if (!item) return nullptr;
    ScaleToSize(*item, 4);
    if (auto* box = item->object().GetComponent<host::BoxCollider>()) {
        // Half of the width of 100 equals the offset of 50, so the box begins at the item's own x
        // and reaches forward from there.
        box->size = {100, 100};
        box->offset = {50, 0};
    }
    item->SetNextView(true);
    return item;
}

SpawnItem* Spawner::CreateScore(Vector3 position, Quaternion rotation, SpawnItem& prefab, bool scaleByScreen,
                                float size) {
    SpawnItem* item = Copy(prefab, position, rotation);
    item->SetNextView(true);
    if (scaleByScreen) ScaleToSize(*item, size);
    return item;
}

bool Spawner::IsBonusPlace(IndefeniteController& indefeniteController, Vector3& pos, Vector3& posRight,
                           Vector3& normal) {
    return IsBonusPlace(indefeniteController, pos, posRight, normal, 1);
}

bool Spawner::IsBonusPlace(IndefeniteController& indefeniteController, Vector3& pos, Vector3& posRight,
                           Vector3& normal, float threshold) {
    RoadPrefab* piece = nullptr;
    BeyondView(&indefeniteController, pos, normal, piece);
    posRight = SurfaceBelow(&indefeniteController, pos + Vector3{4, 10, 0});
    // The height difference is measured over 4 units and counts in both directions. With threshold
    // 1, a rise or drop of 1.5 qualifies and one of exactly 1 does not.
    return std::fabs(posRight.y - pos.y) > threshold;
}
