#include "missions/shared/VehicleSwap.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"

namespace VehicleSwap {

float LeftEdge() {
    return 0;
}

float RightEdge() {
    return 0;
}

void Lock(CameraFollowController*, IndefeniteController*) {}

void Race(CarBaseController&, bool, bool) {}

void Bring(CarBaseController&, host::Vector3) {}

host::Routine DriveOut(host::Ref<CarBaseController>, host::Ref<CameraFollowController>, Pace) {
    co_return;
}

host::Routine DriveIn(host::Ref<CarBaseController>, host::Ref<CameraFollowController>, Pace) {
    co_return;
}

void HandOver(SceneController*, CarBaseController&, CarBaseController&) {}

void Busy(CarBaseController&, bool) {}

} // namespace VehicleSwap
