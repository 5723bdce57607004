/*
 * Answers whether the car is busy by checking the forced flag and the map first, then the
 * registered parts until one says yes.
 */
#include "driving/car/ProcessObserver.h"

#include "progression/MapController.h"

bool ProcessObserver::IsInProcess() const {
    if (_inProcess || MapController::inMapAnimation()) return true;
    for (auto& p : processBehaviours)
        if (p->inProcess()) return true;
    return false;
}

bool ProcessObserver::IsInProcessWithNonprocess() const {
    for (auto& p : processBehaviours)
        if (auto* n = dynamic_cast<INonprocessBeaviour*>(p.get()); n && n->inNonProcess()) return true;
    return false;
}
