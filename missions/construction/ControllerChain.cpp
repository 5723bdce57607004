/*
 * Lays one tile per state and runs a routine for each, which moves its tile from state to state in
 * a ring. Tile k starts at state k, and all share the vehicle's speed, so they keep their order.
 */
#include "missions/construction/ControllerChain.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

void ControllerChain::OnStart() {
    // A live copy of a tracked car brings its tiles along, so only an empty chain is laid.
    if (chain.empty() && chainTile && chainParent)
        for (const auto& state : chainStates) {
            host::SceneObject& tile = host::Instantiate(chainTile->object(), chainParent.get());
            if (state) {
                // Local values are copied as they are, so a state's pose is read in chainParent's
                // space.
                tile.transform().SetLocalPosition(state->localPosition());
                tile.transform().SetLocalRotation(state->localRotation());
            }
            chain.emplace_back(tile.transform());
        }
    routines_.clear();
    for (std::size_t k = 0; k < chain.size(); ++k)
        routines_.push_back(StartRoutine(Tile(k)));
}

int ControllerChain::runningTiles() const {
    return int(std::count_if(routines_.begin(), routines_.end(),
                             [](const host::RoutineHandle& r) { return r.Running(); }));
}

host::Routine ControllerChain::Tile(std::size_t startIndex) {
    host::Ref<host::Transform> tile = chain[startIndex];
    // The first target is the tile's own state, so a freshly laid tile waits one segment before
    // moving on.
    std::size_t i = startIndex;
    for (;;) {
        if (!tile) co_return;
        const host::Vector3 fromPosition = tile->localPosition();
        const host::Quaternion fromRotation = tile->localRotation();
        float t = 0;
        for (;;) {
            if (!tile) co_return;
            // A state that is gone holds the tile where it is for this segment.
            host::Transform* state = i < chainStates.size() ? chainStates[i].get() : nullptr;
            const host::Vector3 toPosition = state ? state->localPosition() : fromPosition;
            const host::Quaternion toRotation = state ? state->localRotation() : fromRotation;
            tile->SetLocalPosition(fromPosition + (toPosition - fromPosition) * host::Mathf::Clamp01(t));
            tile->SetLocalRotation(host::Quaternion::Lerp(fromRotation, toRotation, t));
            if (t >= 1) break;
            // No vehicle reads as standing still.
            const CarBaseController* car = carBaseController.get();
            // t is a share of the segment, not a distance: at speed 2, factor 1 and dt 0.02 it
            // grows by 0.04, about 25 frames for any length.
            t += host::Time::deltaTime() * (car ? car->currentSpeed() : 0) * speed;
            co_await host::NextFrame{};
        }
        // With three states, tile 2 goes on to 0 and then 1. The new segment starts at t = 0 and
        // so yields at least once, which keeps the outer loop from spinning.
        if (++i >= chainStates.size()) i = 0;
    }
}
