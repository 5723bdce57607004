/*
 * Moves a runaway at 5 units/s, frame by frame, first walking on its own and then towards a given
 * point. The isMoving flag separates the two: once set, OnFrame leaves the position to others.
 */
#include "missions/police/CharecterMoveingBehaviur.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CharecterMoveingBehaviur::OnFrame() {
    if (isMoving) return;
    host::Transform& t = transform();
    host::Vector3 at = t.position();
    t.SetPosition(
        host::Vector3::MoveTowards(at, at + t.right(), std::min(1.0f, kSpeed * host::Time::deltaTime())));
}

host::RoutineHandle CharecterMoveingBehaviur::MoveTo(host::Vector3 point, std::function<void()> onDone) {
    return StartRoutine(MoveRoutine(point, std::move(onDone)));
}

host::Routine CharecterMoveingBehaviur::MoveRoutine(host::Vector3 point, std::function<void()> onDone) {
    // Stays set after arrival, so the figure does not walk off again.
    isMoving = true;
    while (host::Vector3::Distance(transform().position(), point) > 0.001f) {
        transform().SetPosition(
            host::Vector3::MoveTowards(transform().position(), point, kSpeed * host::Time::deltaTime()));
        co_await host::NextFrame{};
    }
    if (onDone) onDone();
}
