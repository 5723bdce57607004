#pragma once
#include "platform/core/Component.h"

// The map of a road game as the driving code sees it; the map itself belongs to the
// progression code.
class MapController : public host::Component {
public:
    // True while the map's progress animation of the car icon runs; every car counts as
    // busy meanwhile.
    static bool inMapAnimation;
};
