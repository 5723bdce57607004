#pragma once
#include <memory>
#include <vector>

#include "kit/drag/SimpleDrug.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/TuningTab.h"

struct WheelItem {
    host::Sprite sprite; // the picked tyre as mounted
    int index = -1;      // its menu index
    WheelItem() = default;
    WheelItem(host::Sprite sprite, int index) : sprite(std::move(sprite)), index(index) {}
};

// The tyre tab: a tap on a tyre changes both wheels, a tyre dragged onto a wheel changes that
// one, with a lift-and-bounce of the car.
class WheelChange : public TuningTab {
public:
    WheelChange(std::vector<host::Sprite> wheelItems, host::Transform* lockPrefab, host::Transform& parent,
                SceneButton& buttonPrefab, host::Component& mono);
    ~WheelChange() override;

    WheelItem selectedWheel;
    Stiker selectedStiker;                               // nothing reads it
    std::vector<std::unique_ptr<SimpleDrug>> wheelDrugs; // the dragged tyre's, at most one
    bool inProcess = false;                              // the wheel change runs

    void Update() override;
    using TuningTab::CreateMenu;
    void CreateMenu() override;
    void Selector(int index) override;
    void CancelDrug() override;

    void WheelSelectWithAnimation(int index, host::SceneObject* dragged, int wheelsIndex);
    // Ends a wheel change cut short by the hand-back: the saved wheel scales and body pose come
    // back, the new tyres are on, and the next change can start.
    void ForceEnd();

protected:
    const char* MenuName() const override { return "WheelChange"; }

private:
    struct Change; // a running wheel change: what it animates and the pose it saved

    void CreateWheel();
    void TyreDrop(int index, host::SceneObject* dragged);
    static host::Routine CarWheelChange(host::Ref<WheelChange> self, std::shared_ptr<Change> change);

    host::RoutineHandle toMouse_;                      // the dragged tyre's one-frame wait
    std::shared_ptr<Change> running_;                  // set while a change animates
    std::vector<std::unique_ptr<SimpleDrug>> retired_; // freed at the next frame step
};
