// Queries: ray casts and overlap tests against the world as the transforms are now.
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>

namespace host {
namespace physics {

// Answers ray casts and overlap tests with colliders, although Box2D reports fixtures. The Physics
// functions hand their arguments to Ray or Overlap, which call Sync before asking Box2D, filter
// each fixture through Passes and fold several fixtures of one collider into one result. Calls for
// a single result take the front of the list, which is the nearest hit for a ray but the lowest
// proxy id for an overlap.
bool WorldImpl::Passes(b2Fixture* f, int mask, bool hitTriggers) {
    ColliderProxy* cp = ProxyOf(f);
    if (!cp || !cp->collider->Alive()) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return (mask & Layers::MaskOf(cp->collider->object().layer)) != 0;
}

std::vector<RaycastHit> WorldImpl::Ray(Vector2 origin, Vector2 direction, float distance, int mask,
                                       bool hitTriggers, bool all) {
    std::vector<RaycastHit> hits;
    Vector2 dir = direction.Normalized();
    // Written as a negation so that a NaN distance is turned away too. Box2D also needs a ray of
    // nonzero length, which a zero direction could not give.
    if (!(distance > 0) || dir.SqrMagnitude() == 0) return hits;
    // An infinite distance would spoil the end point: with dir (1, 0), zero times infinity makes y
    // NaN.
    distance = std::min(distance, kMaxRay);
    Sync();
    struct Cb : b2RayCastCallback {
        int mask;
        bool triggers, all;
        float length;
        std::vector<RaycastHit>* hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unchanged.
            if (!Passes(f, mask, triggers)) return -1;
            RaycastHit h;
            h.collider = ProxyOf(f)->ref;
            h.point = V2(point);
            h.normal = V2(normal);
            h.fraction = fraction;
            h.distance = fraction * length;
            if (!all) {
                hits->clear();
                hits->push_back(h);
                // Cuts the ray off at this hit, so a later report can't lie farther away and may
                // simply replace it. Hits at 0.6 and then 0.25 leave just the one at 0.25.
                return fraction;
            }
            hits->push_back(h);
            // Keeps the ray at full length, so hits arrive in no order of distance and are sorted
            // below.
            return 1;
        }
    } cb;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.all = all;
    cb.length = distance;
    cb.hits = &hits;
    world.RayCast(&cb, B2(origin), B2(origin + dir * distance));
    if (all) {
        // Sorting has to come before the duplicates go, so that the first hit seen of a collider
        // is its nearest. A at 0.5, B at 0.3 and A at 0.2 end as A at 0.2, B at 0.3.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.fraction < b.fraction; });
        std::vector<RaycastHit> unique;
        for (auto& h : hits) {
            bool seen = false;
            for (auto& u : unique)
                seen = seen || u.collider == h.collider;
            if (!seen) unique.push_back(h);
        }
        hits = std::move(unique);
    }
    return hits;
}

// The box picks candidates and the exact test decides. The probe is given in world coordinates,
// hence the identity transform on its side; with pointTest set it is not used at all.
std::vector<Collider*> WorldImpl::Overlap(const b2Shape& probe, const b2AABB& box, int mask, bool hitTriggers,
                                          bool pointTest, b2Vec2 point) {
    Sync();
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } q;
    world.QueryAABB(&q, box);
    std::vector<std::pair<std::uint64_t, Collider*>> hits;
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : q.found) {
        if (!Passes(f, mask, hitTriggers)) continue;
        bool in = pointTest
                      ? f->TestPoint(point)
                      : b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
        if (!in) continue;
        ColliderProxy* cp = ProxyOf(f);
        bool seen = false;
        for (auto& h : hits)
            seen = seen || h.second == cp->collider;
        if (!seen) hits.emplace_back(cp->id, cp->collider);
    }
    // Box2D's query order depends on its tree; sorting by proxy id gives the same colliders the
    // same order each time.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider*> out;
    for (auto& h : hits)
        out.push_back(h.second);
    return out;
}

std::vector<Collider*> WorldImpl::OverlapPoint(Vector2 p, int mask, bool hitTriggers) {
    b2CircleShape probe;
    probe.m_radius = 0;
    b2AABB box;
    // A tiny box around the point is enough to gather candidates, as TestPoint makes the decision.
    box.lowerBound = b2Vec2(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound = b2Vec2(p.x + 1e-4f, p.y + 1e-4f);
    return Overlap(probe, box, mask, hitTriggers, true, B2(p));
}

std::vector<Collider*> WorldImpl::OverlapCircle(Vector2 c, float r, int mask, bool hitTriggers) {
    // A zero, negative or NaN radius is answered as a point test.
    if (!(r > 0)) return OverlapPoint(c, mask, hitTriggers);
    b2CircleShape probe;
    probe.m_p = B2(c);
    probe.m_radius = r;
    b2AABB box;
    box.lowerBound = b2Vec2(c.x - r, c.y - r);
    box.upperBound = b2Vec2(c.x + r, c.y + r);
    return Overlap(probe, box, mask, hitTriggers, false, B2(c));
}

} // namespace physics

using physics::WorldImpl;

Vector2 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(Vector2 g) {
    PhysicsWorld::Get().SetGravity(g);
}

RaycastHit Physics::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                            bool hitTriggers) {
    auto hits = PhysicsWorld::Get().impl_->Ray(origin, direction, distance, layerMask, hitTriggers, false);
    // In this mode Ray returns at most one hit; a miss gives a default RaycastHit.
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                            bool hitTriggers) {
    return PhysicsWorld::Get().impl_->Ray(origin, direction, distance, layerMask, hitTriggers, true);
}

Collider* Physics::OverlapPoint(Vector2 point, int layerMask, bool hitTriggers) {
    auto all = OverlapPointAll(point, layerMask, hitTriggers);
    // The front is the collider with the lowest proxy id among those at the point, not the one
    // drawn on top or centred nearest.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics::OverlapPointAll(Vector2 point, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Get().impl_->OverlapPoint(point, layerMask, hitTriggers);
}

Collider* Physics::OverlapCircle(Vector2 center, float radius, int layerMask, bool hitTriggers) {
    auto all = OverlapCircleAll(center, radius, layerMask, hitTriggers);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics::OverlapCircleAll(Vector2 center, float radius, int layerMask,
                                                 bool hitTriggers) {
    return PhysicsWorld::Get().impl_->OverlapCircle(center, radius, layerMask, hitTriggers);
}

// The collider is looked up on each call, so a hit kept after its collider is gone gives null, as
// in the two methods below.
SceneObject* RaycastHit::object() const {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

SceneObject* RaycastHit::rootObject() const {
    Collider* c = collider.get();
    // The top of the transform hierarchy, which need not be the object that holds the body.
    return c ? &c->transform().root().object() : nullptr;
}

Body* RaycastHit::body() const {
    Collider* c = collider.get();
    return c ? c->attachedBody() : nullptr;
}

} // namespace host
