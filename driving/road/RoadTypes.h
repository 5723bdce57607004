/*
 * Shared value types of the road code: the roughness and difficulty scales, the spot for an item
 * on a piece, and a full copy of one spline point.
 */
#pragma once
#include "driving/taking/TakeIteam.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/SplineShape.h"

// The numbers matter: RoadConstructor casts a rounded sum of 1 to 5 to this type and also uses the
// values as weights, so renumbering changes which roads appear.
enum class RoadRoughnessType { straight = 1, slightlyOffRoad = 2, OffRoad = 3, hill = 4, downhill = 5 };

// The value itself enters the roughness sum and sets how far back the history draw may reach.
enum class DifficultyLevel { Low = 1, Middle = 5, High = 10 };

// Where an item of one type stands on a piece, snapped to a shape's edge.
struct PlacePoint {
    RoadItemType type = RoadItemType::charecter;
    host::Ref<host::Transform> point;
    host::Ref<host::SplineShape> spriteShapeController;
    bool randomize = false;
};

// One spline point with everything it carries.
struct TangentPoint {
    host::Vector3 position;
    host::Vector3 leftTangent;
    host::Vector3 rightTangent;
    host::TangentMode pointTangentMode = host::TangentMode::Linear;
    bool pointCorner = false;
    float pointHeight = 1;

    TangentPoint() = default;
    TangentPoint(host::Vector3 position, host::Vector3 leftTangent, host::Vector3 rightTangent,
                 host::TangentMode pointTangentMode, bool pointCorner, float pointHeight)
        : position(position), leftTangent(leftTangent), rightTangent(rightTangent),
          pointTangentMode(pointTangentMode), pointCorner(pointCorner), pointHeight(pointHeight) {}
};
