#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Skeleton.h"

namespace content {

// A pair of limbs (arms at the shoulders, legs at the hips) as bones of a figure's skeleton,
// each carrying a rounded sprite hanging down from its joint. In each listed animation the
// limbs swing out by the angle (degrees; the left one clockwise, the right one the other way)
// and back over the animation's length.
void AddLimbs(host::SkeletonData& data, const std::string& name, host::Vector2 leftJoint,
              host::Vector2 rightJoint, host::Vector2 size, host::Color colour,
              const std::vector<std::pair<std::string, float>>& swings);

} // namespace content
