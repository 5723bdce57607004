// The physics module: the fixed step and the write-back of moved bodies.
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <utility>

#include "platform/core/Host.h"

namespace host {
namespace physics {

void WorldImpl::WriteBack() {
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
    for (auto& [depth, bp] : moving) {
        bp->pose = Read(bp->body->transform());
        bp->seen.Note(bp->body->transform());
    }
}

void WorldImpl::StartMoves(float dt) {
    for (BodyProxy* bp : moves) {
        b2Body* b = bp->b2;
        bp->velocityBefore = b->GetLinearVelocity();
        b2Vec2 v = (1.0f / dt) * (B2(bp->moveTo) - b->GetPosition());
        if (b->GetType() == b2_dynamicBody) {
            // Box2D adds gravity, then damps, before it moves the body: undo both ahead.
            v *= 1 + dt * b->GetLinearDamping();
            v -= dt * b->GetGravityScale() * world.GetGravity();
        }
        b->SetLinearVelocity(v);
        b->SetAwake(true);
    }
}

void WorldImpl::EndMoves() {
    for (BodyProxy* bp : moves) {
        bp->b2->SetLinearVelocity(bp->velocityBefore);
        bp->moving = false;
    }
    moves.clear();
}

void WorldImpl::Step(float dt, int velocityIterations, int positionIterations) {
    Sync();
    StartMoves(dt);
    world.Step(dt, velocityIterations, positionIterations);
    EndMoves();
    WriteBack();
}

} // namespace physics

using physics::WorldImpl;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Host::Current().RequireModule<PhysicsWorld>();
}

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
std::size_t PhysicsWorld::bodyCount() const {
    return std::size_t(std::max(0, impl_->world.GetBodyCount() - 1));
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

void PhysicsWorld::PhysicsStep(float dt) {
    impl_->Step(dt, velocityIterations, positionIterations);
}

void PhysicsWorld::AfterPhysicsStep() {
    impl_->KinematicPass();
    impl_->DispatchContacts();
}

} // namespace host
