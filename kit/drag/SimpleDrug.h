#pragma once
#include <functional>

#include "kit/drag/HolderSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

// Drags one object with one finger (the mouse on desktops) and tells its owner when the drag
// starts and ends. A plain object its owner ticks once a frame; one drags at a time.
// Subclasses change the press, drag and release steps.
class SimpleDrug : public host::Tracked {
public:
    // The drag helper that drags now; one at a time.
    using Slot = HolderSlot<SimpleDrug>;
    static Slot& simpleDrugElement();

    explicit SimpleDrug(host::Transform& transform);
    ~SimpleDrug() override = default;

    std::function<void()> OnDrugDone;
    std::function<void()> drugStartAction;
    host::Ref<host::Transform> transform;
    int fingerID = -1;

    bool isDruging() const { return isDruging_; }
    bool active() const { return active_; }

    void Update();
    // Starts a drag now from the mouse position, without a press test.
    void StartDrug();
    void Deactivate();
    bool InputDown();

protected:
    virtual void OnInputDown();
    virtual void OnInputStay();
    virtual void OnInputUp();

    host::Ref<host::Collider> collider;

private:
    // Mouse on desktops (the development build), the first touch on phones.
    static bool MouseMode();
    bool InputUp();
    bool InputStay();
    bool IsTouched();
    host::Vector3 GetInputPosition();
    host::Vector3 GetPoint(host::Vector3 position);
    void Begin(const host::Vector3& point);

    bool isDruging_ = false;
    host::Vector3 delta;
    bool active_ = true;
};
