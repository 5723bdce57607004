#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kit/drag/DragCore.h"
#include "kit/drag/HolderSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

// One finger that drives a drag.
struct FingerMove {
    int fingerId = 0;

    FingerMove() = default;
    explicit FingerMove(int id) : fingerId(id) {}

    // Whether the finger moved less than `distance` since the last check.
    bool ChackValidation(host::Vector3 position, float distance);

private:
    host::Vector3 lastPosition;
};

namespace Animation {
class AnimationController;
}

class DrugebleObject;
using DrugebleCore = DragCore<DrugebleObject, FingerMove, host::Renderer, Animation::AnimationController>;

// Moves one sprite piece with the finger (the mouse on desktops) onto a drop place that the
// owner accepts, or glides it back to its start. A plain object: its owner ticks Update once
// a frame; timed moves run on the owner's component `mono`. One piece with a collider holds
// the pointer at a time; a return plays sound 0, scales back and may shake first.
class DrugebleObject : public DrugebleCore {
public:
    // The piece that holds the pointer: one at a time among pieces with a collider.
    using Lock = HolderSlot<DrugebleObject>;
    static Lock& currentDruging();

    DrugebleObject(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                   Places placeObjects, float gridSize, ConditionAction conditionAction,
                   host::Component* mono);
    DrugebleObject(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                   Places placeObjects, host::Component* mono, ConditionAction conditionAction);
    DrugebleObject(host::Transform& transform, host::Vector3 startPosition);
    ~DrugebleObject() override = default;

    bool onStartPlace = true;

    virtual void MoveBack();

    host::Event<>::Token AddClicked(std::function<void()> handler) { return clicked.Add(std::move(handler)); }
    void RemoveClicked(host::Event<>::Token token) { clicked.Remove(token); }

    static constexpr const char* kLogName = "DrugebleObject";

protected:
    static void SetCurrentDruging(DrugebleObject* holder) { currentDruging().Set(holder); }

    // The glide back to `target`: eases until within 0.1 (no final snap), then ends the return.
    host::Routine MovingBack(host::Transform& piece, host::Vector3 target, float speed);

private:
    friend DrugebleCore;

    // Hooks of the shared steps.
    void EaseScale();
    bool PollsPresses() const;
    void OnPressBegin() { onStartPlace = false; }
    bool ColliderPressHits(const host::Vector3& world) const;
    int ColliderDragOrder() const { return 10; }
    void OnDistancePress();
    void AfterColliderPress();
    void AfterPress() { SetCurrentDruging(this); }
    void OnSnap() { SetCurrentDruging(nullptr); }
    void OnDrop() { SetCurrentDruging(nullptr); }
    void OnRelease();

    void StartGlide();
    static host::Routine MovingBackIE(host::Ref<DrugebleObject> self, host::Ref<host::Transform> piece,
                                      host::Vector3 target, float speed);

    host::Event<> clicked;
    host::Vector2 clickStart;
    float clickTime = 0;
    host::Ref<host::Collider> collider;
};

// The puzzle's engine: the six-argument form.
class DrugObject : public DrugebleObject {
public:
    DrugObject(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
               Places placeObjects, host::Component* mono, ConditionAction conditionAction)
        : DrugebleObject(transform, startPosition, std::move(conditionTo), std::move(placeObjects), mono,
                         std::move(conditionAction)) {}
};
