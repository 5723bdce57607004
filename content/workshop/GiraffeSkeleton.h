#pragma once
#include <memory>

#include "platform/animation/Skeleton.h"

namespace content {

// The wash giraffe as a skeleton: a body on its legs, a neck with the head that bends down
// to shower the car on its right, and a tail. About 4.6 units tall, its feet at the origin.
// Animations: "Idle 1" (a slow sway), "Idle 2" (a nod and a tail flick), "watering 2"
// (bends over the car, holds while the water runs, and rises again).
std::shared_ptr<host::SkeletonData> GiraffeSkeleton();

} // namespace content
