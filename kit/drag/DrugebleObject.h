#pragma once
#include <functional>
#include <memory>
#include <vector>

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

// A drop place for a draggable piece.
class IPlaceObject {
public:
    virtual ~IPlaceObject() = default;
    virtual host::Transform* Transform() const = 0;
    virtual void Transform(host::Transform* value) = 0;
};

class PlaceObject : public IPlaceObject {
public:
    explicit PlaceObject(host::Transform& transform) : transform_(transform) {}
    explicit PlaceObject(host::Transform* transform) : transform_(transform) {}

    host::Transform* Transform() const override { return transform_.get(); }
    void Transform(host::Transform* value) override { transform_ = value; }

private:
    host::Ref<host::Transform> transform_;
};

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

// Moves one sprite piece with the finger (the mouse on desktops) onto a drop place that the
// owner accepts, or glides it back to its start. A plain object: its owner ticks Update once
// a frame; timed moves run on the owner's component `mono`.
class DrugebleObject : public host::Tracked {
public:
    using ConditionTo = std::function<bool(host::Transform& transform1, host::Transform& transform2)>;
    using ConditionAction = std::function<void(host::Transform& transform1, host::Transform& transform2)>;
    using BoolReturnFunction = std::function<bool()>;
    using Places = std::vector<std::shared_ptr<IPlaceObject>>;

    // The piece that holds the pointer: one at a time among pieces with a collider. It reads
    // as empty once its holder, or the holder's piece, is gone, so a piece destroyed
    // mid-drag does not lock every other piece out.
    class Lock {
    public:
        DrugebleObject* get() const;
        explicit operator bool() const { return get() != nullptr; }
        DrugebleObject* operator->() const { return get(); }
        bool operator==(const DrugebleObject* other) const { return get() == other; }

    private:
        friend class DrugebleObject;
        void Set(DrugebleObject* holder) { holder_ = holder; }
        host::Ref<DrugebleObject> holder_;
    };
    static Lock& currentDruging();

    DrugebleObject(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                   Places placeObjects, float gridSize, ConditionAction conditionAction,
                   host::Component* mono);
    DrugebleObject(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                   Places placeObjects, host::Component* mono, ConditionAction conditionAction);
    DrugebleObject(host::Transform& transform, host::Vector3 startPosition);
    ~DrugebleObject() override = default;

    // --- public state -------------------------------------------------------------------
    host::Ref<host::Transform> transform;
    bool shake = false;
    host::Ref<host::Component> mono;
    host::Vector3 startPosition;
    bool isDraging = false;
    bool active = true;
    std::vector<host::RoutineHandle> moveCoroutines;
    int sortPos = 0;
    float gridSize = 3;
    bool onDrug = true;
    float onDrugGridSize = 1;
    float distance = 0;
    host::Vector3 lastVector;
    bool animated = true;
    bool noPlasing = false;
    std::vector<FingerMove> fingerMoves;
    bool scaleMove = false;
    bool phisicsDetection = true;
    float detectionsize = 1;
    bool canShake = true;
    bool rotationSave = true;
    bool onDrugDetection = true;
    bool moveTo = true;
    bool multiSelect = false;
    bool moveingBack = false;
    bool onStartPlace = true;
    std::function<void()> moveBackAction;
    BoolReturnFunction drugStartAction;

    // --- operations ---------------------------------------------------------------------
    void Update();
    void InputDown(host::Vector3 position, int id);
    void TouchInputDown();
    void MouseInputDown();
    void InputStay(host::Vector3 position);
    void TouchInputStay();
    void MouseInputStay();
    bool InputUp();
    void OnInputUp();
    virtual void MoveBack();
    Places CheckDetection(bool onDrug);
    void UpdateDrugRetectionInit();
    // Keeps only the finger ids that belong to a touch moving this frame.
    void SetValidation();
    std::vector<int> validTouches;

    host::Event<>::Token AddClicked(std::function<void()> handler) { return clicked.Add(std::move(handler)); }
    void RemoveClicked(host::Event<>::Token token) { clicked.Remove(token); }

protected:
    ConditionTo conditionTo;
    ConditionAction conditionAction;
    Places placeObjects;
    float maxDistance = 0;
    bool distanceMin = false;

    static void SetCurrentDruging(DrugebleObject* holder) { currentDruging().Set(holder); }

    // The glide back to `target`: eases until within 0.1 (no final snap), then ends the return.
    host::Routine MovingBack(host::Transform& piece, host::Vector3 target, float speed);

private:
    void InputSet();
    FingerMove* ForFileTouche(int id);
    // Screen point to world through the main camera; false without a camera.
    bool ToWorld(const host::Vector3& screen, host::Vector3& world) const;
    void SetSorting(int order);
    void Place(const std::shared_ptr<IPlaceObject>& place, bool atDrop);
    void StartGlide();
    void Bounce();
    static host::Routine MovingBackIE(host::Ref<DrugebleObject> self, host::Ref<host::Transform> piece,
                                      host::Vector3 target, float speed);

    host::Vector3 dragDelta;
    host::Ref<host::Renderer> spriteRenderer;
    bool mouseInput = false;
    host::Ref<host::Camera> mainCamera;
    host::Vector3 startScale{1, 1, 1};
    bool bounceCan = true;
    std::shared_ptr<IPlaceObject> savedTrue;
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
