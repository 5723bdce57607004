#pragma once
// What the physics files share: the Box2D world and the records of live components.
#include <box2d/box2d.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Physics.h"

namespace host {
namespace physics {

inline constexpr float kMaxRay = 1e5f;
inline constexpr float kPoseTolerance = 1e-5f;
inline constexpr float kEdgeOverlap = 1e-3f;

inline b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 V2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline b2BodyType ToB2(BodyType t) {
    switch (t) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

// A transform's world pose as read; compared exactly, so only a real write counts as a move.
struct Pose {
    Vector3 p;
    Quaternion q;
};
inline bool Same(const Pose& a, const Pose& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.x == b.q.x && a.q.y == b.q.y && a.q.z == b.q.z &&
           a.q.w == b.q.w;
}
inline Pose Read(const Transform& t) {
    return {t.position(), t.rotation()};
}

// The angle about z that turns +x onto the rotated right axis, in radians.
inline float AngleOf(const Quaternion& q) {
    Vector3 r = q * Vector3::right();
    return std::atan2(r.y, r.x);
}

// A collider's place in its body's frame.
struct Placement {
    Vector2 p;
    float angle = 0;
    Vector2 scale{1, 1};
};
inline bool Near(const Placement& a, const Placement& b) {
    return std::fabs(a.p.x - b.p.x) < kPoseTolerance && std::fabs(a.p.y - b.p.y) < kPoseTolerance &&
           std::fabs(a.angle - b.angle) < kPoseTolerance &&
           std::fabs(a.scale.x - b.scale.x) < kPoseTolerance &&
           std::fabs(a.scale.y - b.scale.y) < kPoseTolerance;
}

// The local values of a transform and of each ancestor as last seen. Transforms are plain
// fields, so a move is found by comparing them; that is far cheaper than composing the world
// pose, and equal locals up the chain mean an equal world pose and the same ancestors.
struct ChainSeen {
    struct Local {
        const Transform* t;
        Vector3 p, s;
        Quaternion q;
    };
    std::vector<Local> locals;

    static bool Equal(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    bool Unchanged(const Transform& from) const {
        std::size_t i = 0;
        for (const Transform* t = &from; t; t = t->parent(), ++i) {
            if (i >= locals.size()) return false;
            const Local& l = locals[i];
            const Quaternion& q = t->localRotation();
            if (l.t != t || !Equal(l.p, t->localPosition()) || !Equal(l.s, t->localScale()) || l.q.x != q.x ||
                l.q.y != q.y || l.q.z != q.z || l.q.w != q.w)
                return false;
        }
        return i == locals.size();
    }
    void Note(const Transform& from) {
        locals.clear();
        for (const Transform* t = &from; t; t = t->parent())
            locals.push_back({t, t->localPosition(), t->localScale(), t->localRotation()});
    }
};

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept: the sync reads it often
    Ref<Collider> ref;
    std::uint64_t id = 0;
    BodyProxy* body = nullptr; // the body it moves with
    b2Body* own = nullptr;     // its own static body while it has none
    std::vector<b2Fixture*> fixtures;
    Collider::Signature sig;
    int layer = 0; // its object's, as the contact filter last saw it
    Placement placement;
    Pose ownPose;
    std::vector<const Transform*> chain; // ancestors when its body was chosen
    ChainSeen seen;                      // its transform's chain at the last full check
    std::uint64_t visited = 0;           // the sync that found it below a changed transform
    bool fresh = true;                   // not looked at by a sync yet
};

struct BodyProxy {
    Body* body = nullptr;
    const Transform* transform = nullptr; // the body's
    b2Body* b2 = nullptr;
    Pose pose;
    ChainSeen seen; // its transform's chain when pose was taken
    std::vector<ColliderProxy*> colliders;
    std::uint64_t visited = 0;
    bool fresh = true;
    bool moving = false; // a MovePosition waits for the coming step
    Vector2 moveTo;
    b2Vec2 velocityBefore;
};

// The proxies whose own transform is this one.
struct Watchers {
    std::vector<BodyProxy*> bodies;
    std::vector<ColliderProxy*> colliders;
};

// How a joint was made; a change (a connected body set after adding the joint, say) makes
// it again.
struct JointShape {
    const Body* connected = nullptr;
    Vector2 anchor, connectedAnchor;
    bool autoAnchor = true;
    float angle = 0, frequency = 0, damping = 0;
    bool operator==(const JointShape&) const = default;
};

struct JointProxy {
    WheelJoint* joint = nullptr;
    b2WheelJoint* b2 = nullptr;
    JointShape shape;
    bool motorOn = false;
    float speed = 0;
    float torque = 0;
};

struct PairKey {
    std::uint64_t a = 0, b = 0;
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    Ref<Collider> a, b; // in key order
    int count = 0;      // touching fixture pairs
    bool trigger = false;
    Vector2 point;
    Vector2 normal; // from a toward b
    Vector2 velocityA, velocityB;
};

enum class Contact { Enter, Stay, Exit };

struct WorldImpl : b2ContactListener, b2ContactFilter, b2DestructionListener {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ground = nullptr;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<JointProxy>> joints;
    std::uint64_t nextId = 1;
    std::unordered_map<const Transform*, Watchers> watchers;
    std::vector<Transform*> changed; // taken from the host at each sync
    std::uint64_t syncs = 0;
    std::map<PairKey, PairState> contacts; // Box2D's touching contacts
    std::map<PairKey, PairState> manual;   // kinematic-body overlaps Box2D does not report
    std::map<PairKey, PairState> previous; // what touched at the last dispatch
    std::vector<BodyProxy*> moves;         // bodies with a MovePosition for the coming step

    WorldImpl() {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }
    ~WorldImpl() override {
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
        world.SetDestructionListener(nullptr);
    }

    static ColliderProxy* ProxyOf(b2Fixture* f) {
        return reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer);
    }

    // contacts
    PairState* Pair(std::map<PairKey, PairState>& map, ColliderProxy* pa, ColliderProxy* pb, bool& swapped);
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    // Where and how fast a solid contact touches now (point, normal, both velocities).
    static void Measure(b2Contact* c, bool swapped, PairState& s);
    // Whether a component of the collider's object (or its body's) has a collision stay step.
    static bool HearsStay(const Collider& c);
    void MeasureStays(std::map<PairKey, PairState*>& stays);
    // The layers' collision matrix decides which fixtures meet.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // The collider's object changed layer: its contacts are judged again in the next step.
    void Refilter(ColliderProxy& cp);
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture*) override {}
    // Box2D makes no contact unless one side is dynamic; a kinematic body (a jumping car)
    // still has to meet the triggers standing in the world.
    void KinematicPass();
    static void Deliver(Collider& self, Collider& other, Contact kind, bool trigger,
                        const Collision* collision);
    static void Dispatch(const PairState& s, Contact kind);
    void DispatchContacts();

    // bodies
    static void ApplyMass(BodyProxy& bp);
    BodyProxy* BodyFor(const Collider& c);
    static std::vector<const Transform*> ChainOf(const Transform& t);
    static bool ChainSame(const Transform& t, const std::vector<const Transform*>& chain);
    void AddBody(Body& body);
    void RemoveBody(Body& body);
    template <class P> void Unwatch(const Transform* t, P* proxy);

    // colliders
    b2Body* Target(const ColliderProxy& cp) const;
    void DestroyFixtures(ColliderProxy& cp);
    // Where the collider's own space lands in its body's frame.
    Placement PlacementOf(const ColliderProxy& cp) const;
    void Build(ColliderProxy& cp);
    b2Body* StandingBody(const Transform& t, Pose& pose);
    // Puts the collider on its nearest body, or on a standing body of its own.
    void Rehome(ColliderProxy& cp);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);

    // joints
    void TryJoint(JointProxy& jp);
    void SyncJoint(JointProxy& jp);
    void AddJoint(WheelJoint& j);
    void RemoveJoint(WheelJoint& j);

    // the step
    // Marks the proxies at or below a transform written since the last sync.
    void Visit(const Transform& t);
    // Only what was written since the last look is read in full and handed to Box2D: the
    // proxies below the transforms the host listed as changed, new ones, and colliders whose
    // fields changed (those are plain fields, so each is compared).
    void Sync();
    void WriteBack();
    // Gives the bodies moved to a position the velocity that takes them there in this step.
    void StartMoves(float dt);
    // Their own velocities back once the step has moved them.
    void EndMoves();
    void Step(float dt, int velocityIterations, int positionIterations);

    // queries
    static bool Passes(b2Fixture* f, int mask, bool hitTriggers);
    std::vector<RaycastHit> Ray(Vector2 origin, Vector2 direction, float distance, int mask, bool hitTriggers,
                                bool all);
    std::vector<Collider*> Overlap(const b2Shape& probe, const b2AABB& box, int mask, bool hitTriggers,
                                   bool pointTest, b2Vec2 point);
    std::vector<Collider*> OverlapPoint(Vector2 p, int mask, bool hitTriggers);
    std::vector<Collider*> OverlapCircle(Vector2 c, float r, int mask, bool hitTriggers);
};

} // namespace physics
} // namespace host
