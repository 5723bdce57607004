#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kit/drag/DragCore.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Airplane {

// The airport pieces drop onto the same places as the app's.
using ::IPlaceObject;
using ::PlaceObject;

struct FingerMove {
    int fingerId = 0;

    FingerMove() = default;
    explicit FingerMove(int id) : fingerId(id) {}

    // Whether the finger moved less than `distance` since the last check.
    bool ChackValidation(host::Vector3 position, float distance);

private:
    host::Vector3 lastPosition;
};

// Makes a particle effect where a piece lands.
class IParticle {
public:
    virtual ~IParticle() = default;
    virtual void instantiateParticle(host::Vector3 position) = 0;
};

namespace Animation {
class AnimationController;
}

class DragebleObject;
using DragebleCore =
    ::DragCore<DragebleObject, FingerMove, host::SpriteRenderer, Animation::AnimationController>;

// The airport game's drag-and-drop engine. No one-piece lock, so several fingers drag
// several pieces; a refused drop is reported through `wrongTurn`, and the return is a plain
// move without sound, scale or shake. A plain object: its owner ticks Update once a frame.
class DragebleObject : public DragebleCore {
public:
    DragebleObject(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                   Places placeObjects, float gridSize, ConditionAction conditionAction,
                   host::Component* mono);
    DragebleObject(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                   Places placeObjects, host::Component* mono, ConditionAction conditionAction);
    DragebleObject(host::Transform& transform, host::Vector3 startPosition);
    ~DragebleObject() override = default;

    std::function<void(host::Transform&)> wrongTurn; // the place that refused a drop

    void MoveBack();

    static constexpr const char* kLogName = "DragebleObject";

protected:
    int sortDrug = 10;

private:
    friend DragebleCore;

    // Hooks of the shared steps.
    bool ColliderPressHits(const host::Vector3& world) const;
    int ColliderDragOrder() const { return sortDrug; }
    void AfterColliderPress();
    void TraceCandidates(std::size_t count);
    void TraceTravel();
    void OnRefused(host::Transform& place);
    void Burst(host::Vector3 at);
    host::Vector3 PlaceScale(host::Transform& place) const { return place.localScale(); }
    // Several fingers drag several pieces here: a piece drops only when its own finger lifts.
    bool ReleasesAnyFinger() const { return false; }

    IParticle* particle = nullptr;
    host::Ref<host::Component> particleHost; // keeps `particle` from outliving its component
};

// The airport scenes' engine: the six-argument form with a resting and a dragging order.
class DrugObjects : public DragebleObject {
public:
    DrugObjects(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                Places placeObjects, host::Component* mono, ConditionAction conditionAction, int sortPos,
                int sortDrug)
        : DragebleObject(transform, startPosition, std::move(conditionTo), std::move(placeObjects), mono,
                         std::move(conditionAction)) {
        this->sortPos = sortPos;
        this->sortDrug = sortDrug;
    }
    void SetSortDrug(int order) { sortDrug = order; }
};

// A small follow-the-pointer helper: a press anywhere starts following, the release ends it.
class DrugObject {
public:
    host::Ref<host::Transform> transform;
    host::Event<> OnDrugStart; // never raised
    bool isDrug = false;
    bool active = true;
    float speed = 5;
    host::Vector3 camPoint;
    host::Ref<host::Component> mono;

    DrugObject(host::Transform& transform, host::Component* mono) : transform(transform), mono(mono) {}
    DrugObject(host::Transform& transform, host::Component* mono, float speed)
        : transform(transform), speed(speed), mono(mono) {}

    void Update();

private:
    void OnClick();
    host::Vector3 offset;
    host::Vector3 pressPoint;
    host::Vector3 startPoint;
};

} // namespace Airplane

// The airport scenes' plain six-argument engine.
class DragObj : public Airplane::DragebleObject {
public:
    DragObj(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
            Places placeObjects, host::Component* mono, ConditionAction conditionAction)
        : DragebleObject(transform, startPosition, std::move(conditionTo), std::move(placeObjects), mono,
                         std::move(conditionAction)) {}
    void SetSortDrug(int order) { sortDrug = order; }
};
