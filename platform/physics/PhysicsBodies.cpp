// Bodies, colliders and joints: their Box2D records, kept in step with the transforms.
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/Host.h"
#include "platform/math/Triangulate.h"

namespace host {
namespace physics {

namespace {

// Positive when b points counter-clockwise of a, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Sums the cross products of neighbouring corners and halves the sum: positive for
// counter-clockwise outlines, negative for clockwise ones. A unit square listed counter-clockwise
// gives 1.
float SignedArea(const std::vector<Vector2>& pts) {
    float a = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i)
        a += Cross(pts[i], pts[(i + 1) % n]);
    return a * 0.5f;
}

// Expects counter-clockwise corners, where each turn must go left; ConvexPieces reverses the list
// first when needed. The small tolerance lets nearly straight corners pass.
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
    // Corners within 0.0001 of the last one kept are dropped, and the final one too if it meets
    // the first, so that no edge has next to no length.
    std::vector<Vector2> clean;
    for (auto& p : pts)
        if (clean.empty() || (p - clean.back()).SqrMagnitude() > 1e-8f) clean.push_back(p);
    if (clean.size() > 1 && (clean.front() - clean.back()).SqrMagnitude() <= 1e-8f) clean.pop_back();
    // An empty result means no fixtures, which is what a point, a line or an outline scaled flat
    // comes to.
    if (clean.size() < 3) return out;
    float area = SignedArea(clean);
    if (std::fabs(area) < 1e-6f) return out;
    // Build maps the points before calling this, so an object mirrored by a negative scale arrives
    // with its winding turned round.
    if (area < 0) std::reverse(clean.begin(), clean.end());
    if (IsConvex(clean)) {
        if (int(clean.size()) <= b2_maxPolygonVertices) {
            out.push_back(clean);
            return out;
        }
        // A fan of pieces sharing the first corner.
        for (std::size_t i = 1; i + 1 < clean.size(); i += b2_maxPolygonVertices - 2) {
            // With a limit of 8, a 10-corner outline gives corners 0 to 7 and then 0, 7, 8, 9.
            // Stepping by the limit minus two makes neighbouring pieces share a corner, so no gap
            // is left between them.
            std::vector<Vector2> piece{clean[0]};
            for (std::size_t j = i; j < clean.size() && piece.size() < std::size_t(b2_maxPolygonVertices);
                 ++j)
                piece.push_back(clean[j]);
            if (piece.size() >= 3) out.push_back(piece);
        }
        return out;
    }
    // The triangles hold indices into clean, so its order must not change after this call.
    for (const Triangle& t : Triangulate(clean))
        out.push_back({clean[std::size_t(t.a)], clean[std::size_t(t.b)], clean[std::size_t(t.c)]});
    return out;
}

// Gathers the settings that are fixed when the Box2D joint is made; a difference makes SyncJoint
// rebuild it. Motor values are left out because they can be changed on the living joint.
JointShape ShapeOf(const WheelJoint& j) {
    return {j.connectedBody.get(), j.anchor,
            j.connectedAnchor,     j.autoConfigureConnectedAnchor,
            j.suspensionAngle,     j.suspensionFrequency,
            j.suspensionDamping};
}

} // namespace

// Collider densities decide only how mass is spread; the total is mass_. Box2D gives and takes
// inertia about the body's origin, so it is shifted to the centre, scaled, and shifted out again
// to the chosen centre. Example: fixtures of mass 2 with 0.5 about their centre and mass_ 6 give
// 1.5; with a custom centre at (1, 0), 1.5 + 6 * 1 = 7.5 is stored. Must run after anything that
// makes Box2D recompute the mass from the fixtures.
void WorldImpl::ApplyMass(BodyProxy& bp) {
    b2Body* b = bp.b2;
    if (!b || b->GetType() != b2_dynamicBody) return;
    Body& body = *bp.body;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float about = 0; // inertia about the centre, scaled to our mass
    if (md.mass > 0) about = (md.I - md.mass * b2Dot(md.center, md.center)) * (body.mass_ / md.mass);
    b2Vec2 center = body.customCenter_ ? B2(body.center_) : md.center;
    float mass = body.mass_ > 0 ? body.mass_ : 1.0f;
    b2MassData out;
    out.mass = mass;
    out.center = center;
    out.I = about > 0 ? about + mass * b2Dot(center, center) : 0;
    b->SetMassData(&out);
}

// Goes by the proxy, not by enabled(), so only a body already in the world is found and the search
// passes over others to the next one up.
BodyProxy* WorldImpl::BodyFor(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Body* b : t->object().GetComponents<Body>())
            if (b->proxy_.p) return b->proxy_.p;
    return nullptr;
}

// Lists the ancestors, nearest first, without t itself.
std::vector<const Transform*> WorldImpl::ChainOf(const Transform& t) {
    std::vector<const Transform*> chain;
    for (const Transform* p = t.parent(); p; p = p->parent())
        chain.push_back(p);
    return chain;
}

// Compares addresses only and does not follow the stored pointers. The final size check catches a
// chain that has become shorter, which the loop alone would accept.
bool WorldImpl::ChainSame(const Transform& t, const std::vector<const Transform*>& chain) {
    std::size_t i = 0;
    for (const Transform* p = t.parent(); p; p = p->parent(), ++i)
        if (i >= chain.size() || chain[i] != p) return false;
    return i == chain.size();
}

// The proxy is linked to the body before the colliders are gone through, because BodyFor finds a
// body by its proxy. Records are held by unique_ptr, so the pointers kept in user data and
// watchers stay good when the list grows.
void WorldImpl::AddBody(Body& body) {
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
        def.linearVelocity = B2(body.velocity_);
        def.angularVelocity = body.angularVelocity_ * Mathf::Deg2Rad;
    }
    def.gravityScale = body.gravityScale_;
    def.fixedRotation = body.freezeRotation_;
    def.linearDamping = body.linearDamping_;
    def.angularDamping = body.angularDamping_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&bp);
    bp.b2 = world.CreateBody(&def);
    body.proxy_.p = &bp;
    bodies.push_back(std::move(owned));
    watchers[&t].bodies.push_back(&bp);
    // Colliders below now move with this body, down to the next body.
    for (auto& cp : colliders)
        if (cp->collider->transform().IsChildOf(t) && BodyFor(*cp->collider) == &bp) Rehome(*cp);
    // Needed for a body that gained no collider, since Build applies the mass only for bodies that
    // have one. It also comes before the joints, whose stiffness is worked out from the masses.
    ApplyMass(bp);
    for (auto& jp : joints)
        TryJoint(*jp);
}

// The order matters: fixtures go while their Box2D body still exists, and the proxy is unlinked
// before Rehome runs, so each collider finds the next body up or gets a standing one. bp is freed
// by the erase from bodies and must not be used after it.
void WorldImpl::RemoveBody(Body& body) {
    BodyProxy* bp = body.proxy_.p;
    if (!bp) return;
    // Kept so that AddBody can start the body with the same motion when it is enabled again.
    body.velocity_ = V2(bp->b2->GetLinearVelocity());
    body.angularVelocity_ = bp->b2->GetAngularVelocity() * Mathf::Rad2Deg;
    std::vector<ColliderProxy*> left = bp->colliders;
    for (ColliderProxy* cp : left) {
        DestroyFixtures(*cp);
        // Rehome would otherwise take the old body for a living one and touch its freed record.
        cp->body = nullptr;
    }
    bp->colliders.clear();
    world.DestroyBody(bp->b2); // its joints go too
    bp->b2 = nullptr;
    body.proxy_.p = nullptr;
    // moves holds plain pointers, so a waiting MovePosition must be taken out before the record is
    // freed.
    if (bp->moving) std::erase(moves, bp);
    Unwatch(bp->transform, bp);
    std::erase_if(bodies, [&](const std::unique_ptr<BodyProxy>& p) { return p.get() == bp; });
    for (ColliderProxy* cp : left)
        Rehome(*cp);
}

// An entry goes once both its lists are empty, so the map does not keep the address of a transform
// nobody watches. The address serves only as a key here.
template <class P> void WorldImpl::Unwatch(const Transform* t, P* proxy) {
    auto it = watchers.find(t);
    if (it == watchers.end()) return;
    if constexpr (std::is_same_v<P, BodyProxy>)
        std::erase(it->second.bodies, proxy);
    else
        std::erase(it->second.colliders, proxy);
    if (it->second.bodies.empty() && it->second.colliders.empty()) watchers.erase(it);
}

// A collider hangs either on its own standing body or on the body it belongs to; Rehome sees to it
// that one of the two is set.
b2Body* WorldImpl::Target(const ColliderProxy& cp) const {
    return cp.own ? cp.own : (cp.body ? cp.body->b2 : nullptr);
}

// Looks the body up through own and body, so it has to run before either is changed; otherwise the
// fixtures would be asked of the wrong body.
void WorldImpl::DestroyFixtures(ColliderProxy& cp) {
    b2Body* target = Target(cp);
    if (target)
        for (b2Fixture* f : cp.fixtures)
            target->DestroyFixture(f);
    cp.fixtures.clear();
}

// Gives the collider's place in the body's frame. On the body's own object, or on a standing body,
// only the scale is left, since position and angle are already the body's. Example: a body at (5,
// 0) turned by 90 degrees with a collider object at (5, 2) gives p = (2, 0). The distance stays in
// world units because Box2D bodies have no scale.
Placement WorldImpl::PlacementOf(const ColliderProxy& cp) const {
    const Transform& ct = cp.collider->transform();
    Vector3 s = ct.lossyScale();
    Placement pl;
    pl.scale = {s.x, s.y};
    if (cp.own || &cp.body->body->object() == &cp.collider->object()) return pl;
    const Transform& bt = cp.body->body->transform();
    Quaternion inv = Quaternion::Inverse(bt.rotation());
    Vector3 rel = inv * (ct.position() - bt.position());
    pl.p = {rel.x, rel.y};
    pl.angle = AngleOf(inv * ct.rotation());
    return pl;
}

// Replaces the fixtures and notes the signature, layer and placement they were made from, which
// Sync later compares with the current ones to decide on a rebuild.
void WorldImpl::Build(ColliderProxy& cp) {
    DestroyFixtures(cp);
    Collider& c = *cp.collider;
    cp.sig = c.signature();
    cp.layer = c.object().layer;
    cp.placement = PlacementOf(cp);
    b2Body* target = Target(cp);
    if (!target) return;
    const Placement& pl = cp.placement;
    float ca = std::cos(pl.angle), sa = std::sin(pl.angle);
    // Scales, turns, then shifts: point (1, 0) with scale (2, 1), angle 90 degrees and p = (3, 0)
    // lands on (3, 2).
    auto map = [&](Vector2 p) {
        Vector2 s{p.x * pl.scale.x, p.y * pl.scale.y};
        return b2Vec2(pl.p.x + ca * s.x - sa * s.y, pl.p.y + sa * s.x + ca * s.y);
    };
    b2FixtureDef def;
    def.density = std::max(0.0f, c.density);
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&cp);
    ColliderShape shape = c.Shape();
    switch (shape.kind) {
    case ColliderShape::Kind::Circle: {
        float r = shape.radius * std::max(std::fabs(pl.scale.x), std::fabs(pl.scale.y));
        // A circle this small, such as one on an object scaled to zero, gets no fixture; the
        // collider stays registered and can be rebuilt later.
        if (r <= b2_linearSlop) break;
        b2CircleShape circle;
        circle.m_p = map(shape.center);
        circle.m_radius = r;
        def.shape = &circle;
        cp.fixtures.push_back(target->CreateFixture(&def));
        break;
    }
    case ColliderShape::Kind::Polygon: {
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
        for (std::size_t i = 0; i + 1 < shape.points.size(); ++i) {
            b2Vec2 a = map(shape.points[i]), b = map(shape.points[i + 1]);
            // Leaving out very short segments also keeps the direction below from being a zero
            // vector.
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
    // Adding and removing fixtures lets Box2D recompute the mass from densities, so the body's own
    // mass has to be put back.
    if (cp.body) ApplyMass(*cp.body);
}

// The pose used is handed back through `pose`, so that Sync can later tell whether the object has
// moved. No BodyProxy is made; the collider's record owns the result.
b2Body* WorldImpl::StandingBody(const Transform& t, Pose& pose) {
    pose = Read(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.p.x, pose.p.y);
    def.angle = AngleOf(pose.q);
    return world.CreateBody(&def);
}

// Moves a collider to the body it belongs to now and rebuilds it there. Fixtures are destroyed
// first, while own and body still name their holder; then the old body loses the collider and its
// share in the mass distribution. Calling it with nothing changed does no more than rebuild the
// fixtures.
void WorldImpl::Rehome(ColliderProxy& cp) {
    DestroyFixtures(cp);
    BodyProxy* target = BodyFor(*cp.collider);
    if (cp.body && cp.body != target) {
        std::erase(cp.body->colliders, &cp);
        ApplyMass(*cp.body);
    }
    if (target) {
        if (cp.own) {
            world.DestroyBody(cp.own);
            cp.own = nullptr;
        }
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
    // Remembered so that Sync notices when the object or one of its ancestors gets another parent,
    // which may mean another body.
    cp.chain = ChainOf(cp.collider->transform());
    Build(cp);
}

void WorldImpl::AddCollider(Collider& c) {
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

// The fixtures go before the standing body that carries them, and the record is freed last because
// the steps above still read it.
void WorldImpl::RemoveCollider(Collider& c) {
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

// Makes the Box2D joint once both ends are simulated. Until then it returns without a joint;
// AddBody and each Sync try again, so the order in which bodies and joints are enabled does not
// matter.
void WorldImpl::TryJoint(JointProxy& jp) {
    if (jp.b2) return;
    WheelJoint& j = *jp.joint;
    Body* own = nullptr;
    for (Body* b : j.object().GetComponents<Body>())
        if (b->proxy_.p) own = b;
    if (!own) return;
    // With no connected body set, the wheel hangs on the world's ground body.
    b2Body* a = ground;
    if (j.connectedBody) {
        if (!j.connectedBody->proxy_.p) return;
        a = j.connectedBody->proxy_.p->b2;
    } else if (j.connectedBody.Raw()) {
        // A reference that was set but whose body no longer exists must not turn into a joint to
        // the ground.
        return; // its body is gone
    }
    b2Body* b = own->proxy_.p->b2;
    // Box2D does not allow a joint from a body to itself.
    if (a == b) return;
    Vector3 anchor = j.transform().TransformPoint(Vector3(j.anchor.x, j.anchor.y, 0));
    // The suspension angle is relative to body a: 90 degrees on a body turned by 10 gives an axis
    // at 100 degrees in the world.
    float axisAngle = j.suspensionAngle * Mathf::Deg2Rad + a->GetAngle();
    b2WheelJointDef def;
    def.Initialize(a, b, b2Vec2(anchor.x, anchor.y), b2Vec2(std::cos(axisAngle), std::sin(axisAngle)));
    if (!j.autoConfigureConnectedAnchor) def.localAnchorA = B2(j.connectedAnchor);
    // Turns frequency and damping ratio into Box2D's stiffness and damping using the masses of
    // both bodies, which must therefore be set by now.
    b2LinearStiffness(def.stiffness, def.damping, j.suspensionFrequency, j.suspensionDamping, a, b);
    def.enableMotor = j.useMotor;
    def.maxMotorTorque = j.motor.maxTorque;
    // Motor speed has the opposite sign to Box2D's and is in degrees: 360 becomes about -6.28
    // radians per second. SyncJoint and jointSpeed flip the sign in the same way.
    def.motorSpeed = -j.motor.speed * Mathf::Deg2Rad;
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&jp);
    jp.b2 = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
    jp.shape = ShapeOf(j);
    jp.motorOn = j.useMotor;
    jp.speed = j.motor.speed;
    jp.torque = j.motor.maxTorque;
}

void WorldImpl::SyncJoint(JointProxy& jp) {
    if (!jp.b2) {
        TryJoint(jp);
        return;
    }
    WheelJoint& j = *jp.joint;
    // These settings need a new joint. If TryJoint cannot make one yet, b2 stays null and the next
    // Sync tries again.
    if (!(ShapeOf(j) == jp.shape)) {
        world.DestroyJoint(jp.b2);
        jp.b2 = nullptr;
        TryJoint(jp);
        return;
    }
    // Only differences are passed on, compared with the values last given to Box2D; changing a
    // motor wakes the joined bodies.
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

void WorldImpl::AddJoint(WheelJoint& j) {
    if (j.proxy_.p) return;
    auto owned = std::make_unique<JointProxy>();
    owned->joint = &j;
    j.proxy_.p = owned.get();
    joints.push_back(std::move(owned));
    TryJoint(*j.proxy_.p);
}

void WorldImpl::RemoveJoint(WheelJoint& j) {
    JointProxy* jp = j.proxy_.p;
    if (!jp) return;
    if (jp->b2) world.DestroyJoint(jp->b2);
    j.proxy_.p = nullptr;
    std::erase_if(joints, [&](const std::unique_ptr<JointProxy>& p) { return p.get() == jp; });
}

// Moving a transform moves its whole subtree, so the marks go down through all children. The mark
// is the number of the current sync, so old marks expire by themselves when the next Sync counts
// up.
void WorldImpl::Visit(const Transform& t) {
    if (auto it = watchers.find(&t); it != watchers.end()) {
        for (BodyProxy* bp : it->second.bodies)
            bp->visited = syncs;
        for (ColliderProxy* cp : it->second.colliders)
            cp->visited = syncs;
    }
    for (const Transform* c : t.children())
        Visit(*c);
}

// Brings Box2D in line with the transforms: bodies first, then colliders, then joints, because a
// joint made here reads the angles and masses the earlier passes have settled.
void WorldImpl::Sync() {
    ++syncs;
    if (Host::Exists()) Host::Current().TakeChangedTransforms(changed);
    for (const Transform* t : changed)
        Visit(*t);
    changed.clear();
    for (auto& bp : bodies) {
        // A fresh record is looked at once even if its transform is not among the changed ones.
        if (bp->visited != syncs && !bp->fresh) continue;
        bp->fresh = false;
        const Transform& t = *bp->transform;
        if (bp->seen.Unchanged(t)) continue;
        bp->seen.Note(t);
        Pose now = Read(t);
        // A transform reported as changed but standing at the known pose leaves the body alone,
        // asleep or not.
        if (Same(now, bp->pose)) continue;
        bp->b2->SetTransform(b2Vec2(now.p.x, now.p.y), AngleOf(now.q));
        if (bp->b2->GetType() != b2_staticBody) bp->b2->SetAwake(true);
        bp->pose = now;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderProxy& cp = *colliders[i];
        const Transform& t = *cp.transform;
        // The layer is not part of the signature, so it is compared on its own for each collider,
        // moved or not.
        if (cp.collider->object().layer != cp.layer) Refilter(cp);
        // Its body is on its own chain, so an unchanged chain leaves its placement too.
        if (cp.visited != syncs && !cp.fresh && cp.collider->signature() == cp.sig) continue;
        cp.fresh = false;
        if (cp.seen.Unchanged(t) && cp.collider->signature() == cp.sig) continue;
        cp.seen.Note(t);
        // Rehome also rebuilds the fixtures, so nothing below is needed for this collider.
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
        // Catches changed settings, scale, or a collider shifted within its body. The placement is
        // worked out anew from world poses, so a small tolerance keeps rounding from causing a
        // rebuild while the body merely moves.
        if (!(cp.collider->signature() == cp.sig) || !Near(PlacementOf(cp), cp.placement)) Build(cp);
    }
    for (auto& jp : joints)
        SyncJoint(*jp);
}

} // namespace physics

using physics::WorldImpl;

// --- bodies -------------------------------------------------------------------------------

void Body::OnEnable() {
    PhysicsWorld::Get().impl_->AddBody(*this);
}

void Body::OnDisable() {
    // Find is used instead of Get so that switching off does not create a world when none is
    // there.
    if (auto* w = PhysicsWorld::Find()) w->impl_->RemoveBody(*this);
}

// Also works without a simulated body: the stored type and velocities are then used by AddBody.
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
    // Box2D clears the velocities itself for a static body but not for a kinematic one.
    if (type == BodyType::Kinematic) {
        bp->b2->SetLinearVelocity(b2Vec2(0, 0));
        bp->b2->SetAngularVelocity(0);
    }
    if (type == BodyType::Dynamic) {
        // SetType makes Box2D recompute the mass from the fixtures, so mass_ and the custom centre
        // are applied again.
        WorldImpl::ApplyMass(*bp);
        bp->b2->SetAwake(true);
    }
}

// Box2D holds the true value while simulated, because contacts and gravity change it there;
// velocity_ may be older until RemoveBody reads it back.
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

Vector2 Body::centerOfMass() const {
    if (customCenter_) return center_;
    if (proxy_.p) return physics::V2(proxy_.p->b2->GetLocalCenter());
    // The colliders' area is worked out by Box2D, so without a custom centre an unsimulated body
    // answers with its origin.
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
    // Zero or a negative mass becomes 0.0001, so mass_ set here stays above zero.
    mass_ = mass > 0 ? mass : 1e-4f;
    if (proxy_.p) WorldImpl::ApplyMass(*proxy_.p);
}

float Body::inertia() const {
    if (!proxy_.p) return 0;
    b2Body* b = proxy_.p->b2;
    // Box2D reports inertia about the origin; taking off mass times squared distance gives it
    // about the centre: 7.5 - 6 * 1 = 1.5 for a centre at (1, 0).
    return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
}

void Body::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!proxy_.p) return;
    proxy_.p->b2->SetFixedRotation(freeze);
    // Freezing and unfreezing make Box2D recompute the mass data, which drops mass_ and the custom
    // centre until they are applied again.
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

void Body::AddForce(Vector2 force, ForceMode mode) {
    // A force on a body that is not simulated is lost, not stored for later. The `true` passed
    // below wakes a sleeping body.
    if (!proxy_.p || type_ != BodyType::Dynamic) return;
    b2Body* b = proxy_.p->b2;
    if (mode == ForceMode::Force)
        b->ApplyForceToCenter(physics::B2(force), true);
    else
        b->ApplyLinearImpulseToCenter(physics::B2(force), true);
}

void Body::AddRelativeForce(Vector2 localForce, ForceMode mode) {
    if (!proxy_.p) return;
    // Turns the vector from the body's frame to the world's; AddForce then checks the body type.
    AddForce(physics::V2(proxy_.p->b2->GetWorldVector(physics::B2(localForce))), mode);
}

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

void Body::MovePosition(Vector2 position) {
    if (type_ == BodyType::Static) return;
    auto* bp = proxy_.p;
    if (!bp) {
        Vector3 p = transform().position();
        transform().SetPosition({position.x, position.y, p.z});
        return;
    }
    bp->moveTo = position;
    // The body is queued once however often this is called, while moveTo takes the latest target.
    // RemoveBody relies on `moving` to know that the queue holds this record.
    if (!bp->moving) PhysicsWorld::Get().impl_->moves.push_back(bp);
    bp->moving = true;
}

Vector2 Body::position() const {
    return proxy_.p ? physics::V2(proxy_.p->b2->GetPosition()) : transform().position().xy();
}

float Body::rotation() const {
    // Box2D's angle is not wrapped, so it can pass 360 after a full turn.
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

// --- colliders and joints ---------------------------------------------------------------

void Collider::OnEnable() {
    PhysicsWorld::Get().impl_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::Find()) w->impl_->RemoveCollider(*this);
}

// Null both for a collider not in the world and for one on its own standing body.
Body* Collider::SimulatedBody() const {
    return proxy_.p && proxy_.p->body ? proxy_.p->body->body : nullptr;
}

void WheelJoint::OnEnable() {
    PhysicsWorld::Get().impl_->AddJoint(*this);
}

void WheelJoint::OnDisable() {
    if (auto* w = PhysicsWorld::Find()) w->impl_->RemoveJoint(*this);
}

float WheelJoint::jointSpeed() const {
    if (!proxy_.p || !proxy_.p->b2) return 0;
    // Negated to match the sign of the motor speed, so a wheel driven at a positive speed reads
    // positive here; 0 while no Box2D joint exists.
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
