#pragma once

namespace host {

class Body;
class Collider;
class WheelJoint;
class PhysicsWorld;

namespace physics {
struct BodyProxy;
struct ColliderProxy;
struct JointProxy;
struct WorldImpl;

// The world's record of a live component. A copy of the component starts without one: the
// copy registers itself when it becomes active.
template <class T> struct ProxySlot {
    T* p = nullptr;
    ProxySlot() = default;
    ProxySlot(const ProxySlot&) {}
    ProxySlot& operator=(const ProxySlot&) { return *this; }
};
} // namespace physics

} // namespace host
