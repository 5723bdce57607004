#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

// A drop place for a draggable piece, in both engines.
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

// The drag-and-drop steps that the app's and the airport's engines share: press, drag, snap,
// drop and placement. `Self` is the engine; where the two engines differ the core calls a
// hook on it (resolved at compile time: no virtual call per frame). Every hook has a default
// below that does nothing, or what both engines did before. `FingerT` is the finger record,
// `SpriteT` the renderer whose order is raised while dragging, and `AnimatorT` the toolkit
// that runs the timed moves.
//
// The member definitions live in DragCoreSteps.h; each engine's source instantiates them.
template <class Self, class FingerT, class SpriteT, class AnimatorT> class DragCore : public host::Tracked {
public:
    using ConditionTo = std::function<bool(host::Transform& transform1, host::Transform& transform2)>;
    using ConditionAction = std::function<void(host::Transform& transform1, host::Transform& transform2)>;
    using BoolReturnFunction = std::function<bool()>;
    using Places = std::vector<std::shared_ptr<IPlaceObject>>;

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
    std::vector<FingerT> fingerMoves;
    bool scaleMove = false;
    bool phisicsDetection = true;
    float detectionsize = 1;
    bool canShake = true;
    bool rotationSave = true;
    bool onDrugDetection = true;
    bool moveTo = true;
    bool multiSelect = false;
    bool moveingBack = false;
    std::function<void()> moveBackAction;
    BoolReturnFunction drugStartAction;
    std::vector<int> validTouches;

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
    Places CheckDetection(bool onDrug);
    void UpdateDrugRetectionInit();
    // Keeps only the finger ids that belong to a touch moving this frame.
    void SetValidation();

protected:
    // The full form: renderer, order, input kind, camera and the default start hook, which
    // logs "Event".
    DragCore(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
             Places placeObjects, float gridSize, ConditionAction conditionAction, host::Component* mono);
    // The bare form: no renderer, camera, places or host.
    DragCore(host::Transform& transform, host::Vector3 startPosition);
    ~DragCore() override = default;

    ConditionTo conditionTo;
    ConditionAction conditionAction;
    Places placeObjects;
    float maxDistance = 0;
    bool distanceMin = false;

    host::Vector3 dragDelta;
    host::Ref<SpriteT> spriteRenderer;
    bool mouseInput = false;
    host::Ref<host::Camera> mainCamera;
    host::Vector3 startScale{1, 1, 1};
    bool bounceCan = true;
    std::shared_ptr<IPlaceObject> savedTrue;

    void SetSorting(int order);
    // 1 x factor then back, each at speed 1; `bounceCan` is false meanwhile.
    void Bounce(float factor);

    // --- hooks (the engine hides the ones it needs) --------------------------------------
    void EaseScale() {}                        // frame step 1
    bool PollsPresses() const { return true; } // frame step 2 gate
    void OnPressBegin() {}                     // first thing a press does
    void OnDistancePress() {}                  // a press on the path without a collider
    void AfterColliderPress() {}               // a collider press was taken
    void AfterPress() {}                       // a press was taken on either path
    void TraceCandidates(std::size_t) {}       // drag step near the remembered place
    void TraceTravel() {}                      // after the travel was counted
    void OnSnap() {}                           // a snap while dragging, before placing
    void OnDrop() {}                           // first thing a drop does
    void OnRefused(host::Transform&) {}        // the last candidate refused the piece
    void OnRelease() {}                        // every release query, before the input
    // Whether any lifted finger drops the piece, or only one that holds it.
    bool ReleasesAnyFinger() const { return true; }
    void Burst(host::Vector3) {} // a placement lands (see Place)
    host::Vector3 PlaceScale(host::Transform& place) const { return place.lossyScale(); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    void InputSet();
    FingerT* ForFileTouche(int id);
    // Screen point to world through the main camera; false without a camera.
    bool ToWorld(const host::Vector3& screen, host::Vector3& world) const;
    void TakeFinger(const host::Vector3& world, int id, int order);
    void Place(const std::shared_ptr<IPlaceObject>& place, bool atDrop);
};
