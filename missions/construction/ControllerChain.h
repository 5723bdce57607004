#pragma once
#include <cstddef>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

// A track: one tile per state, each moving on from state to state at the vehicle's speed.
class ControllerChain : public host::Component {
public:
    ControllerChain() = default;
    // The authored fields and the tiles; a copy starts with no routines.
    ControllerChain(const ControllerChain& other)
        : Component(other), chainTile(other.chainTile), chainParent(other.chainParent),
          chainStates(other.chainStates), chain(other.chain), carBaseController(other.carBaseController),
          speed(other.speed) {}

    host::Ref<host::Transform> chainTile;                // authored template
    host::Ref<host::Transform> chainParent;              // authored
    std::vector<host::Ref<host::Transform>> chainStates; // authored, in order
    std::vector<host::Ref<host::Transform>> chain;       // the copies, one per state
    host::Ref<CarBaseController> carBaseController;      // authored
    float speed = 1;

    // The tiles once (while `chain` is empty), then the routines.
    void OnStart() override;
    int runningTiles() const;

private:
    host::Routine Tile(std::size_t startIndex);
    std::vector<host::RoutineHandle> routines_;
};
