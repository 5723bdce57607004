#pragma once
#include <vector>

#include "driving/taking/TakeIteam.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

struct RoadPlaceItem {
    host::Ref<host::Transform> transform;
    RoadItemType roadItemType = RoadItemType::charecter;
};

// Data holder on road templates.
class RoadPlaces : public host::Component {
public:
    std::vector<RoadPlaceItem> roadPlaces;
};

// A marker without behaviour.
class Luk : public host::Component {};

// An authoring aid: where the collider's closest point to `location` lies. Nothing is drawn
// at run time.
class ShowClosestPoint : public host::Component {
public:
    host::Vector3 location;
};
