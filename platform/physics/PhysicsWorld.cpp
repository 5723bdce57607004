/*
 * Runs the host's bodies, colliders and wheel joints on one Box2D world. Components register a
 * proxy when enabled and drop it when disabled; the proxy ties the component to its Box2D object.
 * A step goes Sync (changed transforms into Box2D), the solver, then WriteBack (Box2D poses into
 * transforms). After the step, touching pairs are compared with the previous set and delivered as
 * enter, stay and exit calls. Ray and overlap queries run Sync first, so they see transforms
 * written since the last step.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Triangulate.h"
#include "platform/physics/Physics.h"

namespace host {
namespace physics {

namespace {

// Ray cuts longer distances down to this, so an infinite distance still gives Box2D a finite end
// point.
constexpr float kMaxRay = 1e5f;
// Slack for comparing placements, which are recomputed from world poses and so carry rounding
// noise. A drift of 1e-6 keeps the fixtures, one of 1e-4 rebuilds them.
constexpr float kPoseTolerance = 1e-5f;
constexpr float kEdgeOverlap = 1e-3f;

b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the enum, which is then treated as dynamic.
    return b2_dynamicBody;
}

// A transform's world pose as read; compared exactly, so only a real write counts as a move.
struct Pose {
    Vector3 p;
    Quaternion q;
};
// Position z is left out, since a move in depth means nothing to the 2D world. The rotation is
// compared in full.
bool Same(const Pose& a, const Pose& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.x == b.q.x && a.q.y == b.q.y && a.q.z == b.q.z &&
           a.q.w == b.q.w;
}
Pose Read(const Transform& t) {
    return {t.position(), t.rotation()};
}

// The angle about z that turns +x onto the rotated right axis, in radians.
float AngleOf(const Quaternion& q) {
    Vector3 r = q * Vector3::right();
    return std::atan2(r.y, r.x);
}

// A collider's place in its body's frame.
struct Placement {
    Vector2 p;
    float angle = 0;
    Vector2 scale{1, 1};
};
bool Near(const Placement& a, const Placement& b) {
    return std::fabs(a.p.x - b.p.x) < kPoseTolerance && std::fabs(a.p.y - b.p.y) < kPoseTolerance &&
           std::fabs(a.angle - b.angle) < kPoseTolerance &&
           std::fabs(a.scale.x - b.scale.x) < kPoseTolerance &&
           std::fabs(a.scale.y - b.scale.y) < kPoseTolerance;
}

// Twice the signed area of the triangle the two vectors span: positive when b lies
// counter-clockwise of a, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise corners. The unit square (0,0), (1,0), (1,1), (0,1)
// gives cross terms 0, 1, 1, 0, so an area of 1; the same corners reversed give -1.
float SignedArea(const std::vector<Vector2>& pts) {
    float a = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i)
        a += Cross(pts[i], pts[(i + 1) % n]);
    return a * 0.5f;
}

// Expects counter-clockwise corners, so ConvexPieces fixes the winding before it asks. A turn to
// the right means a dent; the small negative limit lets nearly straight corners pass.
bool IsConvex(const std::vector<Vector2>& pts) {
    std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
        if (Cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}

// Cuts a simple polygon into convex pieces of at most b2_maxPolygonVertices corners.
std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> pts) {
    std::vector<std::vector<Vector2>> out;
    // Drops corners closer than 1e-4 to the one before, and a last corner that repeats the first,
    // so that no zero-length edge reaches the convexity test or the triangulation.
    std::vector<Vector2> clean;
    for (auto& p : pts)
        if (clean.empty() || (p - clean.back()).SqrMagnitude() > 1e-8f) clean.push_back(p);
    if (clean.size() > 1 && (clean.front() - clean.back()).SqrMagnitude() <= 1e-8f) clean.pop_back();
    // Fewer than three distinct corners, or almost no area, gives no pieces, and the caller then
    // makes no fixture.
    if (clean.size() < 3) return out;
    float area = SignedArea(clean);
    if (std::fabs(area) < 1e-6f) return out;
    if (area < 0) std::reverse(clean.begin(), clean.end());
    if (IsConvex(clean)) {
        if (int(clean.size()) <= b2_maxPolygonVertices) {
            out.push_back(clean);
            return out;
        }
        // A fan of pieces sharing the first corner.
        for (std::size_t i = 1; i + 1 < clean.size(); i += b2_maxPolygonVertices - 2) {
            std::vector<Vector2> piece{clean[0]};
            for (std::size_t j = i; j < clean.size() && piece.size() < std::size_t(b2_maxPolygonVertices);
                 ++j)
                piece.push_back(clean[j]);
            if (piece.size() >= 3) out.push_back(piece);
        }
        return out;
    }
    // Concave outlines are cut into triangles, whose a, b and c are indices into the cleaned list,
    // not into the points passed in.
    for (const Triangle& t : Triangulate(clean))
        out.push_back({clean[std::size_t(t.a)], clean[std::size_t(t.b)], clean[std::size_t(t.c)]});
    return out;
}

} // namespace

// The local values of a transform and of each ancestor as last seen. Transforms are plain
// fields, so a move is found by comparing them; that is far cheaper than composing the world
// pose, and equal locals up the chain mean an equal world pose and the same ancestors.
struct ChainSeen {
    struct Local {
        // Compared by address only and checked before the values, so a reparented chain is noticed
        // even if the new parent has equal local values.
        const Transform* t;
        Vector3 p, s;
        Quaternion q;
    };
    std::vector<Local> locals;

    static bool Equal(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    // Walks from the transform to its root beside the noted list. A longer chain fails inside the
    // loop and a shorter one at the final count. A list that was never noted is empty and so
    // always counts as changed, which forces the first full look.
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

// What the world keeps for one registered collider. Its fixtures sit either on the b2 body of
// `body` or on `own`, never on both. Fixtures carry this proxy's address as user data, so it lives
// behind a unique_ptr and must not move while they exist.
struct ColliderProxy {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept: the sync reads it often
    Ref<Collider> ref;
    // Given out in rising order at registration. It orders the two sides of a contact pair and
    // sorts overlap results.
    std::uint64_t id = 0;
    BodyProxy* body = nullptr; // the body it moves with
    b2Body* own = nullptr;     // its own static body while it has none
    std::vector<b2Fixture*> fixtures;
    // The collider's fields as of the last Build; a different signature makes Sync build the
    // fixtures again.
    Collider::Signature sig;
    Placement placement;
    Pose ownPose;
    std::vector<const Transform*> chain; // ancestors when its body was chosen
    ChainSeen seen;                      // its transform's chain at the last full check
    std::uint64_t visited = 0;           // the sync that found it below a changed transform
    bool fresh = true;                   // not looked at by a sync yet
};

// What the world keeps for one registered body. `b2` belongs to the Box2D world, and `pose` is the
// transform pose both sides last agreed on, so a difference from it means that something outside
// the simulation moved the body.
struct BodyProxy {
    Body* body = nullptr;
    const Transform* transform = nullptr; // the body's
    b2Body* b2 = nullptr;
    Pose pose;
    ChainSeen seen; // its transform's chain when pose was taken
    // Not owned. Rehome and RemoveCollider keep this list in step with each collider's `body`
    // pointer.
    std::vector<ColliderProxy*> colliders;
    std::uint64_t visited = 0;
    bool fresh = true;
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
    // Compares the connected body by address and the numbers exactly. Motor settings are not part
    // of the shape, because SyncJoint can change them on a live joint.
    bool operator==(const JointShape&) const = default;
};

// `b2` is null while the joint waits for its bodies. The motor fields hold the component's own
// values as last sent, in its units and sign, so SyncJoint can compare them directly.
struct JointProxy {
    WheelJoint* joint = nullptr;
    b2WheelJoint* b2 = nullptr;
    JointShape shape;
    bool motorOn = false;
    float speed = 0;
    float torque = 0;
};

JointShape ShapeOf(const WheelJoint& j) {
    return {j.connectedBody.get(), j.anchor,
            j.connectedAnchor,     j.autoConfigureConnectedAnchor,
            j.suspensionAngle,     j.suspensionFrequency,
            j.suspensionDamping};
}

// Smaller collider id first, so both orders of a pair meet in one map entry. The ordering also
// makes dispatch follow registration order instead of memory addresses.
struct PairKey {
    std::uint64_t a = 0, b = 0;
    auto operator<=>(const PairKey&) const = default;
};

// One touching pair of colliders. A collider may have many fixtures, so `count` tells when the
// last of them has parted. The point, normal and velocities are those of the first touching
// fixture pair.
struct PairState {
    Ref<Collider> a, b; // in key order
    int count = 0;      // touching fixture pairs
    bool trigger = false;
    Vector2 point;
    Vector2 normal; // from a toward b
    Vector2 velocityA, velocityB;
};

enum class Contact { Enter, Stay, Exit };

// Owns the Box2D world and every proxy, and listens to the world's contacts and destroyed joints.
// Listener calls only record; component handlers run later from DispatchContacts, because Box2D is
// locked during its step and handlers may want to change bodies.
struct WorldImpl : b2ContactListener, b2DestructionListener {
    // Declared first and therefore destroyed last, after the proxies that point into it.
    b2World world{b2Vec2(0, -9.81f)};
    // A static body at the origin, the other end for joints with no connected body.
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

    // The ground is made here, so joints can rely on it, and bodyCount leaves it out.
    WorldImpl() {
        world.SetContactListener(this);
        world.SetDestructionListener(this);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }
    // The listeners are taken off before the members go, so the world cannot call into maps that
    // no longer exist.
    ~WorldImpl() override {
        world.SetContactListener(nullptr);
        world.SetDestructionListener(nullptr);
    }

    // The user data that Build stored; null for a fixture that carries none, which callers skip.
    static ColliderProxy* ProxyOf(b2Fixture* f) {
        return reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer);
    }

    // --- contacts ---------------------------------------------------------------------

    PairState* Pair(std::map<PairKey, PairState>& map, ColliderProxy* pa, ColliderProxy* pb, bool& swapped) {
        swapped = pa->id > pb->id;
        PairKey k = swapped ? PairKey{pb->id, pa->id} : PairKey{pa->id, pb->id};
        PairState& s = map[k];
        s.a = swapped ? pb->ref : pa->ref;
        s.b = swapped ? pa->ref : pb->ref;
        return &s;
    }

    void BeginContact(b2Contact* c) override {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        ColliderProxy* pa = ProxyOf(fa);
        ColliderProxy* pb = ProxyOf(fb);
        if (!pa || !pb) return;
        bool swapped = false;
        PairState* s = Pair(contacts, pa, pb, swapped);
        ++s->count;
        s->trigger = fa->IsSensor() || fb->IsSensor();
        // Triggers need no geometry, and later fixture pairs of the same two colliders must not
        // overwrite the data of the first touch.
        if (s->trigger || s->count != 1) return;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        Vector2 n = V2(wm.normal); // from fixture A toward B
        // Velocities are taken at the contact point, so spin counts too. They must be read now, as
        // the solver may have changed them by the time handlers run after the step.
        b2Vec2 pt = c->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
        Vector2 va = V2(fa->GetBody()->GetLinearVelocityFromWorldPoint(pt));
        Vector2 vb = V2(fb->GetBody()->GetLinearVelocityFromWorldPoint(pt));
        s->point = V2(pt);
        s->normal = swapped ? -n : n;
        s->velocityA = swapped ? vb : va;
        s->velocityB = swapped ? va : vb;
    }

    // Only lowers the count; DispatchContacts erases entries at zero. Fixtures that are rebuilt
    // and touch again in the next step thus bring the count back to one before anyone looks, and
    // the pair sees no exit and enter.
    void EndContact(b2Contact* c) override {
        ColliderProxy* pa = ProxyOf(c->GetFixtureA());
        ColliderProxy* pb = ProxyOf(c->GetFixtureB());
        if (!pa || !pb) return;
        PairKey k = pa->id > pb->id ? PairKey{pb->id, pa->id} : PairKey{pa->id, pb->id};
        auto it = contacts.find(k);
        if (it != contacts.end() && it->second.count > 0) --it->second.count;
    }

    // Box2D calls this for joints that go with a destroyed body, not for an explicit DestroyJoint.
    // Clearing the pointer keeps SyncJoint and RemoveJoint from using a freed joint.
    void SayGoodbye(b2Joint* j) override {
        auto* jp = reinterpret_cast<JointProxy*>(j->GetUserData().pointer);
        if (jp) jp->b2 = nullptr; // made again once both bodies exist
    }
    void SayGoodbye(b2Fixture*) override {}

    // Box2D makes no contact unless one side is dynamic; a kinematic body (a jumping car)
    // still has to meet the triggers standing in the world.
    void KinematicPass() {
        manual.clear();
        struct Query : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* f) override {
                found.push_back(f);
                return true;
            }
        };
        for (auto& bp : bodies) {
            if (!bp->b2 || bp->b2->GetType() != b2_kinematicBody) continue;
            // Box index 0 and child index 0 are enough here, since Build makes circles, polygons
            // and single edges, each with one child.
            for (b2Fixture* f = bp->b2->GetFixtureList(); f; f = f->GetNext()) {
                ColliderProxy* pf = ProxyOf(f);
                if (!pf) continue;
                Query q;
                world.QueryAABB(&q, f->GetAABB(0));
                for (b2Fixture* g : q.found) {
                    b2Body* other = g->GetBody();
                    // Pairs with a dynamic body are already in `contacts` through BeginContact.
                    if (other == bp->b2 || other->GetType() == b2_dynamicBody) continue;
                    if (!f->IsSensor() && !g->IsSensor()) continue;
                    ColliderProxy* pg = ProxyOf(g);
                    if (!pg || pg == pf) continue;
                    if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, bp->b2->GetTransform(),
                                       other->GetTransform()))
                        continue;
                    bool swapped = false;
                    PairState* s = Pair(manual, pf, pg, swapped);
                    // No counting is needed, as the map starts empty each time. Two kinematic
                    // bodies find each other twice but land on the same key.
                    s->count = 1;
                    s->trigger = true;
                }
            }
        }
    }

    // Calls the handlers on the collider's own object and, if that is a different one, on the
    // object of the body it moves with. A wheel collider under a car body is thus heard by both
    // objects.
    static void Deliver(Collider& self, Collider& other, Contact kind, bool trigger,
                        const Collision* collision) {
        std::vector<SceneObject*> objects{&self.object()};
        if (Body* b = self.SimulatedBody(); b && &b->object() != &self.object())
            objects.push_back(&b->object());
        for (SceneObject* o : objects) {
            if (!o->Alive() || !o->activeInHierarchy()) continue;
            // Handlers may add or remove components, so the loop runs over a copy and asks each
            // component whether it is still alive just before its call.
            std::vector<Component*> list;
            for (auto& c : o->components())
                list.push_back(c.get());
            for (Component* c : list) {
                if (!c->Alive()) continue;
                // Caught per component, so one failing handler does not keep the others from
                // hearing of the contact. A missing object is only worth a debug line, anything
                // else is logged as an error.
                try {
                    if (trigger) {
                        if (kind == Contact::Enter)
                            c->OnTriggerEnter(other);
                        else if (kind == Contact::Stay)
                            c->OnTriggerStay(other);
                        else
                            c->OnTriggerExit(other);
                    } else if (collision) {
                        if (kind == Contact::Enter)
                            c->OnCollisionEnter(*collision);
                        else if (kind == Contact::Exit)
                            c->OnCollisionExit(*collision);
                    }
                } catch (const MissingObject& e) {
                    Log::Debug("contact step of '" + o->name + "' skipped: " + e.what());
                } catch (const std::exception& e) {
                    Log::Error("contact step of '" + o->name + "' failed: " + e.what());
                }
            }
        }
    }

    // Tells both sides of a pair. The second delivery checks again that both colliders live,
    // because the first side's handlers may have destroyed either one.
    static void Dispatch(const PairState& s, Contact kind) {
        Collider* a = s.a.get();
        Collider* b = s.b.get();
        if (!a || !b) return; // a removed collider leaves nobody to tell
        if (s.trigger) {
            Deliver(*a, *b, kind, true, nullptr);
            if (a->Alive() && b->Alive()) Deliver(*b, *a, kind, true, nullptr);
            return;
        }
        // Solid contacts report only enter and exit.
        if (kind == Contact::Stay) return;
        // The stored normal points from a to b, so each side gets the one pointing from the other
        // collider toward itself. If a moves at (3,0) into a resting b on its right, a receives
        // normal (-1,0) and velocity (3,0), and b receives (1,0) and (-3,0).
        Collision forA{s.b, s.a, s.point, -s.normal, s.velocityA - s.velocityB};
        Collision forB{s.a, s.b, s.point, s.normal, s.velocityB - s.velocityA};
        Deliver(*a, *b, kind, false, &forA);
        if (a->Alive() && b->Alive()) Deliver(*b, *a, kind, false, &forB);
    }

    // Compares what touches now with `previous`. A trigger pair touching at two dispatches and
    // gone at the third gets enter, stay and exit in turn; it never gets enter and stay in the
    // same dispatch.
    void DispatchContacts() {
        std::map<PairKey, PairState> now;
        for (auto it = contacts.begin(); it != contacts.end();) {
            if (it->second.count > 0) {
                now.emplace(it->first, it->second);
                ++it;
            } else {
                it = contacts.erase(it);
            }
        }
        // Both maps use the same keys, so a body that turns from kinematic to dynamic inside a
        // trigger moves from one map to the other without an exit. A pair already taken from
        // `contacts` is kept.
        for (auto& [k, s] : manual)
            now.emplace(k, s);
        // Pairs are copied out before any handler runs, since a handler that removes a collider
        // changes `contacts` through EndContact.
        std::vector<PairState> enters, stays, exits;
        for (auto& [k, s] : now) {
            auto it = previous.find(k);
            if (it == previous.end())
                enters.push_back(s);
            else if (s.trigger)
                stays.push_back(s);
        }
        for (auto& [k, s] : previous)
            if (!now.count(k)) exits.push_back(s);
        // Must come after the exits are collected, as it empties `now`, and before the handlers,
        // so that the next dispatch compares with this one.
        previous = std::move(now);
        for (auto& s : enters)
            Dispatch(s, Contact::Enter);
        for (auto& s : stays)
            Dispatch(s, Contact::Stay);
        for (auto& s : exits)
            Dispatch(s, Contact::Exit);
    }

    // --- bodies -----------------------------------------------------------------------

    static void ApplyMass(BodyProxy& bp) {
        b2Body* b = bp.b2;
        if (!b || b->GetType() != b2_dynamicBody) return;
        Body& body = *bp.body;
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        float about = 0; // inertia about the centre, scaled to our mass
        // Box2D states inertia about the body's origin, so the centre's share is taken off, the
        // rest scaled, and the share put back for the new mass. With fixture mass 2, inertia 10
        // and centre (1,0), the central part is 8; for a body mass of 4 it becomes 16, and 16 + 4
        // gives 20.
        if (md.mass > 0) about = (md.I - md.mass * b2Dot(md.center, md.center)) * (body.mass_ / md.mass);
        b2Vec2 center = body.customCenter_ ? B2(body.center_) : md.center;
        float mass = body.mass_ > 0 ? body.mass_ : 1.0f;
        b2MassData out;
        out.mass = mass;
        out.center = center;
        out.I = about > 0 ? about + mass * b2Dot(center, center) : 0;
        b->SetMassData(&out);
    }

    // The nearest registered body, starting at the collider's own object and going up. Bodies
    // without a proxy, such as disabled ones, are passed over; null means the collider stands on
    // its own.
    BodyProxy* BodyFor(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (Body* b : t->object().GetComponents<Body>())
                if (b->proxy_.p) return b->proxy_.p;
        return nullptr;
    }

    // The ancestors without the transform itself. ChainSame compares them by address, so Sync can
    // tell reparenting, which may change the nearest body, from a plain move.
    static std::vector<const Transform*> ChainOf(const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* p = t.parent(); p; p = p->parent())
            chain.push_back(p);
        return chain;
    }
    static bool ChainSame(const Transform& t, const std::vector<const Transform*>& chain) {
        std::size_t i = 0;
        for (const Transform* p = t.parent(); p; p = p->parent(), ++i)
            if (i >= chain.size() || chain[i] != p) return false;
        return i == chain.size();
    }

    void AddBody(Body& body) {
        // Already registered; a second proxy would leave the first one unreachable.
        if (body.proxy_.p) return;
        auto owned = std::make_unique<BodyProxy>();
        BodyProxy& bp = *owned;
        bp.body = &body;
        Transform& t = body.transform();
        bp.transform = &t;
        bp.pose = Read(t);
        b2BodyDef def;
        def.type = ToB2(body.type_);
        def.position.Set(bp.pose.p.x, bp.pose.p.y);
        def.angle = AngleOf(bp.pose.q);
        if (body.type_ != BodyType::Static) {
            // Velocities set while the body was unregistered, or saved by RemoveBody, take effect
            // here. The component speaks in degrees, Box2D in radians.
            def.linearVelocity = B2(body.velocity_);
            def.angularVelocity = body.angularVelocity_ * Mathf::Deg2Rad;
        }
        def.gravityScale = body.gravityScale_;
        def.fixedRotation = body.freezeRotation_;
        def.linearDamping = body.linearDamping_;
        def.angularDamping = body.angularDamping_;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&bp);
        bp.b2 = world.CreateBody(&def);
        // Set before the colliders are looked at, because BodyFor recognises a body by its proxy.
        body.proxy_.p = &bp;
        bodies.push_back(std::move(owned));
        watchers[&t].bodies.push_back(&bp);
        // Colliders below now move with this body, down to the next body.
        for (auto& cp : colliders)
            if (cp->collider->transform().IsChildOf(t) && BodyFor(*cp->collider) == &bp) Rehome(*cp);
        // Needed even when no collider moved over, so that a body without fixtures still gets its
        // mass. The joints after it may have been waiting for this body.
        ApplyMass(bp);
        for (auto& jp : joints)
            TryJoint(*jp);
    }

    void RemoveBody(Body& body) {
        BodyProxy* bp = body.proxy_.p;
        if (!bp) return;
        // Kept on the component, so a body that is disabled and enabled again goes on at the same
        // speed.
        body.velocity_ = V2(bp->b2->GetLinearVelocity());
        body.angularVelocity_ = bp->b2->GetAngularVelocity() * Mathf::Rad2Deg;
        // A copy, since the proxy that owns the list is freed before the colliders find their new
        // home.
        std::vector<ColliderProxy*> left = bp->colliders;
        for (ColliderProxy* cp : left) {
            // Fixtures come off and the link is cleared while the body still exists. Rehome would
            // otherwise reach for the fixtures of a destroyed body.
            DestroyFixtures(*cp);
            cp->body = nullptr;
        }
        bp->colliders.clear();
        world.DestroyBody(bp->b2); // its joints go too
        bp->b2 = nullptr;
        // From here BodyFor no longer finds this body, so the colliders below move to the next one
        // up or to standing bodies.
        body.proxy_.p = nullptr;
        Unwatch(bp->transform, bp);
        std::erase_if(bodies, [&](const std::unique_ptr<BodyProxy>& p) { return p.get() == bp; });
        for (ColliderProxy* cp : left)
            Rehome(*cp);
    }

    // Picks the list by proxy type. Entries are keyed by address, so an empty one is erased and
    // not left for a later transform at the same address.
    template <class P> void Unwatch(const Transform* t, P* proxy) {
        auto it = watchers.find(t);
        if (it == watchers.end()) return;
        if constexpr (std::is_same_v<P, BodyProxy>)
            std::erase(it->second.bodies, proxy);
        else
            std::erase(it->second.colliders, proxy);
        if (it->second.bodies.empty() && it->second.colliders.empty()) watchers.erase(it);
    }

    // --- colliders --------------------------------------------------------------------

    b2Body* Target(const ColliderProxy& cp) const {
        return cp.own ? cp.own : (cp.body ? cp.body->b2 : nullptr);
    }

    void DestroyFixtures(ColliderProxy& cp) {
        b2Body* target = Target(cp);
        if (target)
            for (b2Fixture* f : cp.fixtures)
                target->DestroyFixture(f);
        cp.fixtures.clear();
    }

    // Where the collider's own space lands in its body's frame.
    Placement PlacementOf(const ColliderProxy& cp) const {
        const Transform& ct = cp.collider->transform();
        Vector3 s = ct.lossyScale();
        Placement pl;
        pl.scale = {s.x, s.y};
        // On its own standing body, or on the body's own object, the collider shares the body's
        // frame and only its scale matters.
        if (cp.own || &cp.body->body->object() == &cp.collider->object()) return pl;
        const Transform& bt = cp.body->body->transform();
        // Box2D bodies have no scale, so the offset is taken in world units and turned back by the
        // body's rotation. For a body at (2,0) turned by 90 degrees and an unturned collider at
        // (2,3), the offset is (3,0) and the angle -90 degrees.
        Quaternion inv = Quaternion::Inverse(bt.rotation());
        Vector3 rel = inv * (ct.position() - bt.position());
        pl.p = {rel.x, rel.y};
        pl.angle = AngleOf(inv * ct.rotation());
        return pl;
    }

    // Replaces all fixtures by ones made from the collider's present fields and placement, and
    // notes both so that Sync can tell when they are out of date.
    void Build(ColliderProxy& cp) {
        DestroyFixtures(cp);
        Collider& c = *cp.collider;
        cp.sig = c.signature();
        cp.placement = PlacementOf(cp);
        b2Body* target = Target(cp);
        if (!target) return;
        const Placement& pl = cp.placement;
        float ca = std::cos(pl.angle), sa = std::sin(pl.angle);
        // Scale, then turn, then shift. With scale (2,1), a turn of 90 degrees and place (5,0),
        // the point (1,0) becomes (2,0), then (0,2), then (5,2).
        auto map = [&](Vector2 p) {
            Vector2 s{p.x * pl.scale.x, p.y * pl.scale.y};
            return b2Vec2(pl.p.x + ca * s.x - sa * s.y, pl.p.y + sa * s.x + ca * s.y);
        };
        b2FixtureDef def;
        // Box2D does not accept a negative density.
        def.density = std::max(0.0f, c.density);
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&cp);
        ColliderShape shape = c.Shape();
        switch (shape.kind) {
        case ColliderShape::Kind::Circle: {
            // Circles stay circles under uneven scale, so the larger factor wins: radius 0.5 with
            // scale (2,-3) gives 1.5. Radii within Box2D's slop make no fixture.
            float r = shape.radius * std::max(std::fabs(pl.scale.x), std::fabs(pl.scale.y));
            if (r <= b2_linearSlop) break;
            b2CircleShape circle;
            circle.m_p = map(shape.center);
            circle.m_radius = r;
            // CreateFixture copies the shape, so a local one may be passed.
            def.shape = &circle;
            cp.fixtures.push_back(target->CreateFixture(&def));
            break;
        }
        case ColliderShape::Kind::Polygon: {
            // Points are mapped before cutting. A mirrored scale reverses the winding, and
            // ConvexPieces then puts it right.
            std::vector<Vector2> pts;
            for (auto& p : shape.points)
                pts.push_back(V2(map(p)));
            for (auto& piece : ConvexPieces(pts)) {
                if (std::fabs(SignedArea(piece)) < 1e-4f) continue; // Box2D would make a unit box of it
                b2Vec2 v[b2_maxPolygonVertices];
                int n = 0;
                for (auto& p : piece)
                    v[n++] = B2(p);
                b2PolygonShape poly;
                poly.Set(v, n);
                def.shape = &poly;
                cp.fixtures.push_back(target->CreateFixture(&def));
            }
            break;
        }
        case ColliderShape::Kind::Edges: {
            // The line is open: n points make n - 1 segments, and a closed outline has to repeat
            // its first point. Segments shorter than Box2D's slop are left out.
            for (std::size_t i = 0; i + 1 < shape.points.size(); ++i) {
                b2Vec2 a = map(shape.points[i]), b = map(shape.points[i + 1]);
                if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
                // Segments overlap a hair at their shared points: a ray through a joint would
                // otherwise slip between two segments that each just miss it.
                b2Vec2 u = b - a;
                u.Normalize();
                b2EdgeShape edge;
                edge.SetTwoSided(a - kEdgeOverlap * u, b + kEdgeOverlap * u);
                def.shape = &edge;
                cp.fixtures.push_back(target->CreateFixture(&def));
            }
            break;
        }
        }
        // Adding and removing fixtures made Box2D recompute the mass from density, so the
        // component's mass is set again.
        if (cp.body) ApplyMass(*cp.body);
    }

    // A static body at the transform's pose. The pose goes back to the caller, which later
    // compares against it to find moves.
    b2Body* StandingBody(const Transform& t, Pose& pose) {
        pose = Read(t);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.p.x, pose.p.y);
        def.angle = AngleOf(pose.q);
        return world.CreateBody(&def);
    }

    // Puts the collider on its nearest body, or on a standing body of its own.
    void Rehome(ColliderProxy& cp) {
        // First of all, while `own` and `body` still name the body the fixtures are on.
        DestroyFixtures(cp);
        BodyProxy* target = BodyFor(*cp.collider);
        // The old body has lost fixtures, so its mass spread is worked out again. RemoveBody
        // clears `body` beforehand and so skips this for the body being destroyed.
        if (cp.body && cp.body != target) {
            std::erase(cp.body->colliders, &cp);
            ApplyMass(*cp.body);
        }
        if (target) {
            if (cp.own) {
                world.DestroyBody(cp.own);
                cp.own = nullptr;
            }
            // Added only on a change of body, so the list holds no collider twice.
            if (cp.body != target) target->colliders.push_back(&cp);
            cp.body = target;
        } else {
            cp.body = nullptr;
            if (!cp.own) {
                cp.own = StandingBody(cp.collider->transform(), cp.ownPose);
            } else if (Pose now = Read(cp.collider->transform()); !Same(now, cp.ownPose)) {
                // Reparented without a body above it: its standing body goes where it now is.
                cp.own->SetTransform(b2Vec2(now.p.x, now.p.y), AngleOf(now.q));
                cp.ownPose = now;
            }
        }
        // Noted along with the choice of body, so Sync chooses again only when the ancestors
        // differ.
        cp.chain = ChainOf(cp.collider->transform());
        Build(cp);
    }

    void AddCollider(Collider& c) {
        if (c.proxy_.p) return;
        auto owned = std::make_unique<ColliderProxy>();
        ColliderProxy& cp = *owned;
        cp.collider = &c;
        cp.transform = &c.transform();
        cp.ref = Ref<Collider>(c);
        cp.id = nextId++;
        c.proxy_.p = &cp;
        colliders.push_back(std::move(owned));
        watchers[cp.transform].colliders.push_back(&cp);
        Rehome(cp);
    }

    // Fixtures go while the proxy still lives, because destroying a touching fixture calls
    // EndContact, which reads the proxy's id. The proxy itself is freed last.
    void RemoveCollider(Collider& c) {
        ColliderProxy* cp = c.proxy_.p;
        if (!cp) return;
        DestroyFixtures(*cp);
        if (cp->own) world.DestroyBody(cp->own);
        if (cp->body) {
            std::erase(cp->body->colliders, cp);
            ApplyMass(*cp->body);
        }
        c.proxy_.p = nullptr;
        Unwatch(cp->transform, cp);
        std::erase_if(colliders, [&](const std::unique_ptr<ColliderProxy>& p) { return p.get() == cp; });
    }

    // --- joints -----------------------------------------------------------------------

    void TryJoint(JointProxy& jp) {
        if (jp.b2) return;
        WheelJoint& j = *jp.joint;
        Body* own = nullptr;
        for (Body* b : j.object().GetComponents<Body>())
            if (b->proxy_.p) own = b;
        if (!own) return;
        b2Body* a = ground;
        if (j.connectedBody) {
            // The connected body exists but is not registered yet, so the joint waits and does not
            // fall back to the ground.
            if (!j.connectedBody->proxy_.p) return;
            a = j.connectedBody->proxy_.p->b2;
        } else if (j.connectedBody.Raw()) {
            return; // its body is gone
        }
        b2Body* b = own->proxy_.p->b2;
        // A joint needs two different bodies.
        if (a == b) return;
        Vector3 anchor = j.transform().TransformPoint(Vector3(j.anchor.x, j.anchor.y, 0));
        // The suspension angle is measured in the frame of body a, so the axis turns with it. An
        // angle of 90 degrees on an unturned body gives the axis (0,1).
        float axisAngle = j.suspensionAngle * Mathf::Deg2Rad + a->GetAngle();
        b2WheelJointDef def;
        def.Initialize(a, b, b2Vec2(anchor.x, anchor.y), b2Vec2(std::cos(axisAngle), std::sin(axisAngle)));
        if (!j.autoConfigureConnectedAnchor) def.localAnchorA = B2(j.connectedAnchor);
        // Turns frequency and damping ratio into the spring constants Box2D wants, using the
        // masses of both bodies.
        b2LinearStiffness(def.stiffness, def.damping, j.suspensionFrequency, j.suspensionDamping, a, b);
        def.enableMotor = j.useMotor;
        def.maxMotorTorque = j.motor.maxTorque;
        // The sign is flipped, as Box2D counts counter-clockwise as positive: a speed of 180
        // degrees per second becomes -pi radians per second. jointSpeed flips it back.
        def.motorSpeed = -j.motor.speed * Mathf::Deg2Rad;
        def.collideConnected = false;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&jp);
        jp.b2 = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
        jp.shape = ShapeOf(j);
        jp.motorOn = j.useMotor;
        jp.speed = j.motor.speed;
        jp.torque = j.motor.maxTorque;
    }

    // Brings a joint up to date with its component's fields. A changed shape needs a new joint,
    // while motor changes go to the live one.
    void SyncJoint(JointProxy& jp) {
        if (!jp.b2) {
            TryJoint(jp);
            return;
        }
        WheelJoint& j = *jp.joint;
        if (!(ShapeOf(j) == jp.shape)) {
            world.DestroyJoint(jp.b2);
            // DestroyJoint does not call SayGoodbye, so the pointer is cleared by hand; TryJoint
            // would otherwise return at once.
            jp.b2 = nullptr;
            TryJoint(jp);
            return;
        }
        if (jp.motorOn != j.useMotor) {
            jp.b2->EnableMotor(j.useMotor);
            jp.motorOn = j.useMotor;
        }
        if (jp.speed != j.motor.speed) {
            jp.b2->SetMotorSpeed(-j.motor.speed * Mathf::Deg2Rad);
            jp.speed = j.motor.speed;
        }
        if (jp.torque != j.motor.maxTorque) {
            jp.b2->SetMaxMotorTorque(j.motor.maxTorque);
            jp.torque = j.motor.maxTorque;
        }
    }

    void AddJoint(WheelJoint& j) {
        if (j.proxy_.p) return;
        auto owned = std::make_unique<JointProxy>();
        owned->joint = &j;
        j.proxy_.p = owned.get();
        joints.push_back(std::move(owned));
        TryJoint(*j.proxy_.p);
    }

    void RemoveJoint(WheelJoint& j) {
        JointProxy* jp = j.proxy_.p;
        if (!jp) return;
        if (jp->b2) world.DestroyJoint(jp->b2);
        j.proxy_.p = nullptr;
        std::erase_if(joints, [&](const std::unique_ptr<JointProxy>& p) { return p.get() == jp; });
    }

    // --- the step ---------------------------------------------------------------------

    // Marks the proxies at or below a transform written since the last sync.
    void Visit(const Transform& t) {
        if (auto it = watchers.find(&t); it != watchers.end()) {
            for (BodyProxy* bp : it->second.bodies)
                bp->visited = syncs;
            for (ColliderProxy* cp : it->second.colliders)
                cp->visited = syncs;
        }
        for (const Transform* c : t.children())
            Visit(*c);
    }

    // Only what was written since the last look is read in full and handed to Box2D: the
    // proxies below the transforms the host listed as changed, new ones, and colliders whose
    // fields changed (those are plain fields, so each is compared).
    void Sync() {
        ++syncs;
        if (Host::Exists()) Host::Current().TakeChangedTransforms(changed);
        for (const Transform* t : changed)
            Visit(*t);
        changed.clear();
        for (auto& bp : bodies) {
            if (bp->visited != syncs && !bp->fresh) continue;
            bp->fresh = false;
            const Transform& t = *bp->transform;
            // A body can be marked although nothing differs, for instance after WriteBack's own
            // writes, which it has already noted.
            if (bp->seen.Unchanged(t)) continue;
            bp->seen.Note(t);
            Pose now = Read(t);
            if (Same(now, bp->pose)) continue;
            bp->b2->SetTransform(b2Vec2(now.p.x, now.p.y), AngleOf(now.q));
            // SetTransform does not wake a body, and one that slept would otherwise hang where it
            // was put.
            if (bp->b2->GetType() != b2_staticBody) bp->b2->SetAwake(true);
            bp->pose = now;
        }
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            ColliderProxy& cp = *colliders[i];
            const Transform& t = *cp.transform;
            // Its body is on its own chain, so an unchanged chain leaves its placement too.
            if (cp.visited != syncs && !cp.fresh && cp.collider->signature() == cp.sig) continue;
            cp.fresh = false;
            if (cp.seen.Unchanged(t) && cp.collider->signature() == cp.sig) continue;
            cp.seen.Note(t);
            // A new ancestor may bring a different nearest body. Rehome also rebuilds the
            // fixtures, so nothing is left to do for this collider.
            if (!ChainSame(t, cp.chain)) {
                Rehome(cp);
                continue;
            }
            if (cp.own) {
                Pose now = Read(t);
                if (!Same(now, cp.ownPose)) {
                    cp.own->SetTransform(b2Vec2(now.p.x, now.p.y), AngleOf(now.q));
                    cp.ownPose = now;
                }
            }
            // A collider that just rides along with its body keeps its placement and its fixtures.
            // A local move, a turn or a new scale changes the placement and rebuilds them.
            if (!(cp.collider->signature() == cp.sig) || !Near(PlacementOf(cp), cp.placement)) Build(cp);
        }
        // Last, because a new joint takes its anchors and axis from body poses that must already
        // be up to date.
        for (auto& jp : joints)
            SyncJoint(*jp);
    }

    // Copies the poses of awake, non-static bodies into their transforms. The depth keeps z as it
    // was, and the rotation becomes one about z alone.
    void WriteBack() {
        std::vector<std::pair<int, BodyProxy*>> moving;
        for (auto& bp : bodies) {
            if (bp->b2->GetType() == b2_staticBody) continue;
            int depth = 0;
            for (const Transform* t = bp->body->transform().parent(); t; t = t->parent())
                ++depth;
            moving.emplace_back(depth, bp.get());
        }
        // Parents first, so a child body's write lands on its parent's new pose.
        std::stable_sort(moving.begin(), moving.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [depth, bp] : moving) {
            if (!bp->b2->IsAwake()) continue;
            Transform& t = bp->body->transform();
            const b2Vec2& p = bp->b2->GetPosition();
            Vector3 old = t.position();
            t.SetPosition(Vector3(p.x, p.y, old.z));
            t.SetRotation(Quaternion::Euler(0, 0, bp->b2->GetAngle() * Mathf::Rad2Deg));
        }
        // Poses are read back after the writes, not copied from Box2D, since the trip through
        // local values may round them. The next Sync would otherwise take the simulation's own
        // moves for outside writes.
        for (auto& [depth, bp] : moving) {
            bp->pose = Read(bp->body->transform());
            bp->seen.Note(bp->body->transform());
        }
    }

    void Step(float dt, int velocityIterations, int positionIterations) {
        Sync();
        world.Step(dt, velocityIterations, positionIterations);
        WriteBack();
    }

    // --- queries ----------------------------------------------------------------------

    static bool Passes(b2Fixture* f, int mask, bool hitTriggers) {
        ColliderProxy* cp = ProxyOf(f);
        if (!cp || !cp->collider->Alive()) return false;
        if (f->IsSensor() && !hitTriggers) return false;
        return (mask & Layers::MaskOf(cp->collider->object().layer)) != 0;
    }

    std::vector<RaycastHit> Ray(Vector2 origin, Vector2 direction, float distance, int mask, bool hitTriggers,
                                bool all) {
        std::vector<RaycastHit> hits;
        Vector2 dir = direction.Normalized();
        // Written this way round so that a NaN distance is turned down too. A zero direction has
        // no ray and gives no hits.
        if (!(distance > 0) || dir.SqrMagnitude() == 0) return hits;
        distance = std::min(distance, kMaxRay);
        Sync();
        struct Cb : b2RayCastCallback {
            int mask;
            bool triggers, all;
            float length;
            std::vector<RaycastHit>* hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                // Box2D reads the result as an order: -1 ignores this fixture, a fraction shortens
                // the ray to that point, and 1 goes on at full length.
                if (!Passes(f, mask, triggers)) return -1;
                RaycastHit h;
                h.collider = ProxyOf(f)->ref;
                h.point = V2(point);
                h.normal = V2(normal);
                h.fraction = fraction;
                h.distance = fraction * length;
                if (!all) {
                    // Fixtures come in no set order, but after each hit the ray is shorter, so a
                    // later hit is nearer and replaces the earlier one. On a ray of 10, hits at
                    // 0.6 and then 0.3 leave the one at distance 3.
                    hits->clear();
                    hits->push_back(h);
                    return fraction;
                }
                hits->push_back(h);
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
            std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
                return a.fraction < b.fraction;
            });
            // A collider made of several pieces or edges may be hit more than once. After the sort
            // its nearest hit comes first, and that one is kept.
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

    // Finds fixtures by bounding box, then tests each exactly, either for containing `point` or
    // against `probe`. The probe is given in world coordinates, hence the identity transform. Each
    // collider appears once, however many of its fixtures match.
    std::vector<Collider*> Overlap(const b2Shape& probe, const b2AABB& box, int mask, bool hitTriggers,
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
            bool in = pointTest ? f->TestPoint(point)
                                : b2TestOverlap(&probe, 0, f->GetShape(), 0, identity,
                                                f->GetBody()->GetTransform());
            if (!in) continue;
            ColliderProxy* cp = ProxyOf(f);
            bool seen = false;
            for (auto& h : hits)
                seen = seen || h.second == cp->collider;
            if (!seen) hits.emplace_back(cp->id, cp->collider);
        }
        // Sorted by id, so the order is that of registration and not of Box2D's tree. The
        // single-result queries return the first, which is the one registered longest ago.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Collider*> out;
        for (auto& h : hits)
            out.push_back(h.second);
        return out;
    }

    // The tiny box only gathers candidates; TestPoint decides, so the probe goes unread. Edges
    // have no inside and are never found this way.
    std::vector<Collider*> OverlapPoint(Vector2 p, int mask, bool hitTriggers) {
        b2CircleShape probe;
        probe.m_radius = 0;
        b2AABB box;
        box.lowerBound = b2Vec2(p.x - 1e-4f, p.y - 1e-4f);
        box.upperBound = b2Vec2(p.x + 1e-4f, p.y + 1e-4f);
        return Overlap(probe, box, mask, hitTriggers, true, B2(p));
    }

    std::vector<Collider*> OverlapCircle(Vector2 c, float r, int mask, bool hitTriggers) {
        // A zero, negative or NaN radius is treated as a point.
        if (!(r > 0)) return OverlapPoint(c, mask, hitTriggers);
        b2CircleShape probe;
        probe.m_p = B2(c);
        probe.m_radius = r;
        b2AABB box;
        box.lowerBound = b2Vec2(c.x - r, c.y - r);
        box.upperBound = b2Vec2(c.x + r, c.y + r);
        return Overlap(probe, box, mask, hitTriggers, false, B2(c));
    }
};

} // namespace physics

using physics::WorldImpl;

// --- the module ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}
// Defined here, where WorldImpl is a complete type, as the unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Host::Current().RequireModule<PhysicsWorld>();
}

// For callers that may run while the host is shutting down: null instead of a demand for the
// module. The OnDisable methods use it for that reason.
PhysicsWorld* PhysicsWorld::Find() {
    return Host::Exists() ? Host::Current().GetModule<PhysicsWorld>() : nullptr;
}

Vector2 PhysicsWorld::gravity() const {
    return physics::V2(impl_->world.GetGravity());
}
void PhysicsWorld::SetGravity(Vector2 g) {
    impl_->world.SetGravity(physics::B2(g));
}
void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}
// Leaves out the ground body but counts the standing bodies of colliders without a Body. One Body
// and one such collider give 2.
std::size_t PhysicsWorld::bodyCount() const {
    return std::size_t(std::max(0, impl_->world.GetBodyCount() - 1));
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

void PhysicsWorld::PhysicsStep(float dt) {
    impl_->Step(dt, velocityIterations, positionIterations);
}

// Must follow PhysicsStep. The kinematic overlaps are found first, because DispatchContacts merges
// them with Box2D's contacts.
void PhysicsWorld::AfterPhysicsStep() {
    impl_->KinematicPass();
    impl_->DispatchContacts();
}

// --- queries ------------------------------------------------------------------------------

Vector2 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(Vector2 g) {
    PhysicsWorld::Get().SetGravity(g);
}

// Without a hit the result is a default RaycastHit.
RaycastHit Physics::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                            bool hitTriggers) {
    auto hits = PhysicsWorld::Get().impl_->Ray(origin, direction, distance, layerMask, hitTriggers, false);
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                            bool hitTriggers) {
    return PhysicsWorld::Get().impl_->Ray(origin, direction, distance, layerMask, hitTriggers, true);
}

Collider* Physics::OverlapPoint(Vector2 point, int layerMask, bool hitTriggers) {
    auto all = OverlapPointAll(point, layerMask, hitTriggers);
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

SceneObject* RaycastHit::object() const {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

SceneObject* RaycastHit::rootObject() const {
    Collider* c = collider.get();
    return c ? &c->transform().root().object() : nullptr;
}

Body* RaycastHit::body() const {
    Collider* c = collider.get();
    return c ? c->attachedBody() : nullptr;
}

// --- bodies -------------------------------------------------------------------------------

void Body::OnEnable() {
    PhysicsWorld::Get().impl_->AddBody(*this);
}

void Body::OnDisable() {
    if (auto* w = PhysicsWorld::Find()) w->impl_->RemoveBody(*this);
}

// Works with or without a registered body: the type is stored, and AddBody uses it later.
// Kinematic and static bodies lose their stored velocity.
void Body::SetType(BodyType type) {
    type_ = type;
    if (type == BodyType::Kinematic || type == BodyType::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    auto* bp = proxy_.p;
    if (!bp) return;
    bp->b2->SetType(physics::ToB2(type));
    // Flags the world to look for the body's new contacts in the coming step, so a body
    // turning dynamic inside a trigger keeps touching it without a gap.
    bp->b2->SetTransform(bp->b2->GetPosition(), bp->b2->GetAngle());
    // Box2D stops a body that turns static but lets a kinematic one keep its speed, so that is
    // cleared here.
    if (type == BodyType::Kinematic) {
        bp->b2->SetLinearVelocity(b2Vec2(0, 0));
        bp->b2->SetAngularVelocity(0);
    }
    if (type == BodyType::Dynamic) {
        // SetType made Box2D compute the mass from density, so the component's mass is put back.
        WorldImpl::ApplyMass(*bp);
        bp->b2->SetAwake(true);
    }
}

// The live value while registered, otherwise the stored one, which is the last set or the one
// RemoveBody saved.
Vector2 Body::velocity() const {
    return proxy_.p ? physics::V2(proxy_.p->b2->GetLinearVelocity()) : velocity_;
}

void Body::SetVelocity(Vector2 v) {
    if (type_ == BodyType::Static) return;
    velocity_ = v;
    if (proxy_.p) proxy_.p->b2->SetLinearVelocity(physics::B2(v));
}

float Body::angularVelocity() const {
    return proxy_.p ? proxy_.p->b2->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    if (type_ == BodyType::Static) return;
    angularVelocity_ = degreesPerSecond;
    if (proxy_.p) proxy_.p->b2->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Body::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (proxy_.p) proxy_.p->b2->SetGravityScale(scale);
}

// In the body's own frame. A custom centre wins; otherwise it is the one worked out from the
// fixtures, or zero while the body is not registered.
Vector2 Body::centerOfMass() const {
    if (customCenter_) return center_;
    if (proxy_.p) return physics::V2(proxy_.p->b2->GetLocalCenter());
    return {};
}

void Body::SetCenterOfMass(Vector2 local) {
    customCenter_ = true;
    center_ = local;
    if (proxy_.p) WorldImpl::ApplyMass(*proxy_.p);
}

void Body::ResetCenterOfMass() {
    customCenter_ = false;
    if (proxy_.p) WorldImpl::ApplyMass(*proxy_.p);
}

Vector2 Body::worldCenterOfMass() const {
    if (proxy_.p) return physics::V2(proxy_.p->b2->GetWorldCenter());
    Vector2 c = centerOfMass();
    return transform().position().xy() + (transform().rotation() * Vector3(c.x, c.y, 0)).xy();
}

void Body::SetMass(float mass) {
    // Box2D needs a positive mass for a dynamic body, so zero and negative values become a very
    // small one.
    mass_ = mass > 0 ? mass : 1e-4f;
    if (proxy_.p) WorldImpl::ApplyMass(*proxy_.p);
}

// About the centre of mass, whereas Box2D reports it about the body's origin. With mass 4, centre
// (1,0) and a reported 20, the result is 16.
float Body::inertia() const {
    if (!proxy_.p) return 0;
    b2Body* b = proxy_.p->b2;
    return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
}

void Body::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!proxy_.p) return;
    proxy_.p->b2->SetFixedRotation(freeze);
    // Changing the flag makes Box2D recompute the mass data, so ours is set again.
    WorldImpl::ApplyMass(*proxy_.p);
}

void Body::SetLinearDamping(float d) {
    linearDamping_ = d;
    if (proxy_.p) proxy_.p->b2->SetLinearDamping(d);
}

void Body::SetAngularDamping(float d) {
    angularDamping_ = d;
    if (proxy_.p) proxy_.p->b2->SetAngularDamping(d);
}

// A force acts over the coming step, while an impulse changes the velocity at once. Both wake the
// body, and bodies that are not dynamic ignore them.
void Body::AddForce(Vector2 force, ForceMode mode) {
    if (!proxy_.p || type_ != BodyType::Dynamic) return;
    b2Body* b = proxy_.p->b2;
    if (mode == ForceMode::Force)
        b->ApplyForceToCenter(physics::B2(force), true);
    else
        b->ApplyLinearImpulseToCenter(physics::B2(force), true);
}

void Body::AddRelativeForce(Vector2 localForce, ForceMode mode) {
    if (!proxy_.p) return;
    // Only the direction is turned into world space; AddForce then makes the check for a dynamic
    // body.
    AddForce(physics::V2(proxy_.p->b2->GetWorldVector(physics::B2(localForce))), mode);
}

// Away from the centre of mass this also turns the body.
void Body::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode) {
    if (!proxy_.p || type_ != BodyType::Dynamic) return;
    b2Body* b = proxy_.p->b2;
    if (mode == ForceMode::Force)
        b->ApplyForce(physics::B2(force), physics::B2(worldPoint), true);
    else
        b->ApplyLinearImpulse(physics::B2(force), physics::B2(worldPoint), true);
}

void Body::AddTorque(float torque, ForceMode mode) {
    if (!proxy_.p || type_ != BodyType::Dynamic) return;
    if (mode == ForceMode::Force)
        proxy_.p->b2->ApplyTorque(torque, true);
    else
        proxy_.p->b2->ApplyAngularImpulse(torque, true);
}

// The body's origin, not its centre of mass. While registered it comes from Box2D, so a transform
// written since the last Sync does not show yet.
Vector2 Body::position() const {
    return proxy_.p ? physics::V2(proxy_.p->b2->GetPosition()) : transform().position().xy();
}

// Box2D's angle keeps counting over full turns, so this can pass 360 degrees. Without a registered
// body it comes from the transform and stays within 180 either way.
float Body::rotation() const {
    if (proxy_.p) return proxy_.p->b2->GetAngle() * Mathf::Rad2Deg;
    return physics::AngleOf(transform().rotation()) * Mathf::Rad2Deg;
}

void Body::Sleep() {
    if (proxy_.p) proxy_.p->b2->SetAwake(false);
}

void Body::WakeUp() {
    if (proxy_.p) proxy_.p->b2->SetAwake(true);
}

bool Body::IsSleeping() const {
    return proxy_.p && !proxy_.p->b2->IsAwake();
}

// --- colliders and joints -----------------------------------------------------------------

void Collider::OnEnable() {
    PhysicsWorld::Get().impl_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::Find()) w->impl_->RemoveCollider(*this);
}

// The body that carries this collider's fixtures; null when the collider is unregistered or stands
// on its own static body.
Body* Collider::SimulatedBody() const {
    return proxy_.p && proxy_.p->body ? proxy_.p->body->body : nullptr;
}

void WheelJoint::OnEnable() {
    PhysicsWorld::Get().impl_->AddJoint(*this);
}

void WheelJoint::OnDisable() {
    if (auto* w = PhysicsWorld::Find()) w->impl_->RemoveJoint(*this);
}

// Degrees per second in the sign of the motor's speed, undoing the flip made in TryJoint. Zero
// while the joint waits for its bodies.
float WheelJoint::jointSpeed() const {
    if (!proxy_.p || !proxy_.p->b2) return 0;
    return -proxy_.p->b2->GetJointAngularSpeed() * Mathf::Rad2Deg;
}

float WheelJoint::jointTranslation() const {
    if (!proxy_.p || !proxy_.p->b2) return 0;
    return proxy_.p->b2->GetJointTranslation();
}

Body* WheelJoint::attachedBody() const {
    return object().GetComponent<Body>();
}

} // namespace host
