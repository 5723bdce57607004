#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

// A runaway of the police game: walks right by itself until a scripted move takes over.
class CharecterMoveingBehaviur : public host::Component {
public:
    static constexpr float kSpeed = 5; // units/s, walking and scripted

    bool isMoving = false;

    void OnFrame() override;
    // Stops the walk and moves to `point`, then runs `onDone`.
    host::RoutineHandle MoveTo(host::Vector3 point, std::function<void()> onDone);

private:
    host::Routine MoveRoutine(host::Vector3 point, std::function<void()> onDone);
};
