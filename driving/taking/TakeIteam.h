#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// The kinds of road items.
enum class RoadItemType { charecter = 0, place = 1, roadPlace = 2, barier = 3, gift = 4, None = 5 };

// An item being taken by a car. The empty record is a character without an object.
struct TakeIteam {
    RoadItemType itemType = RoadItemType::charecter;
    host::Ref<host::Transform> transform;

    TakeIteam() = default;
    TakeIteam(host::Ref<host::Transform> t, RoadItemType type) : itemType(type), transform(std::move(t)) {}
};
