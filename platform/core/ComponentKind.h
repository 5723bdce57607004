#pragma once
#include <cstddef>
#include <memory>

namespace host {

class Component;

// The steps the host calls in every frame or physics step. A component joins a step's list
// only if its type overrides that step, so a component without steps costs nothing a frame.
// The contact steps that run while touching, each physics step, are flagged the same way, so
// contacts nobody listens to cost nothing.
enum StepFlag : unsigned {
    kPhysicsStepFlag = 1,
    kFrameFlag = 2,
    kLateFrameFlag = 4,
    kGuiFlag = 8,
    kCollisionStayFlag = 16
};

// What the host knows of a component's type: how to copy it and which steps it has. Made
// once per type by SceneObject::AddComponent from the type itself.
struct ComponentKind {
    std::unique_ptr<Component> (*clone)(const Component&);
    unsigned steps;
    std::size_t index; // dense, from 0: tables by kind are plain arrays
};

inline std::size_t NextComponentKindIndex() {
    static std::size_t next = 0;
    return next++;
}

} // namespace host
