#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class CameraFollowController;
class CarBaseController;
class IndefeniteController;
class SceneController;

// The drive-out and drive-in of a vehicle swap, shared by the vehicles that have one.
namespace VehicleSwap {

// How a vehicle paces its swap: the outgoing car leaves once it is `exitAhead` past the
// camera, the incoming one is caught up once it is `catchUp` past it; `waitWhilePaused`
// holds both while the game is paused.
struct Pace {
    float exitAhead;
    float catchUp;
    bool waitWhilePaused;
};
inline constexpr Pace kPolice{25, 0, false};
inline constexpr Pace kFire{20, 0, true};

// The boat, the plane and the train drift the camera themselves during their swaps, at these
// speeds in units per second: the plane leaves at one and comes in at the other.
inline constexpr float kBoatDrift = 1, kPlaneExitDrift = 5, kPlaneEntryDrift = 10, kTrainDrift = 3;

// World x of the view's left and right edges (screen (0, 0) and (width, 0)).
float LeftEdge();
float RightEdge();
// The main camera's world point of a screen point, at z 0.
host::Vector3 ScreenPoint(float x, float y);
// The camera's x: the follower's, else the main camera's.
float CameraX(CameraFollowController* follower);
// One physics step's drift of the camera to the right at `unitsPerSecond`.
void DriftStep(CameraFollowController* follower, float unitsPerSecond);
// The camera lets go of the car and the road's progress pauses for the change.
void Lock(CameraFollowController* follower, IndefeniteController* road);
void Race(CarBaseController& car, bool nitro, bool superNitro);
// Places the car, makes a parked (kinematic) body dynamic and shows it.
void Bring(CarBaseController& car, host::Vector3 at);
// Ends once `old` is past the camera by the pace's exit distance (or gone).
host::Routine DriveOut(host::Ref<CarBaseController> old, host::Ref<CameraFollowController> follower,
                       Pace pace);
// Ends once `incoming` has caught up with the camera (or is gone).
host::Routine DriveIn(host::Ref<CarBaseController> incoming, host::Ref<CameraFollowController> follower,
                      Pace pace);
// The armed take callback moves to `to`, and the runner and the landing effects follow it.
// Nothing when from == to.
void HandOver(SceneController* runner, CarBaseController& from, CarBaseController& to);
// Marks the car busy for the swap, so calls and work wait for it.
void Busy(CarBaseController& car, bool busy);

} // namespace VehicleSwap
