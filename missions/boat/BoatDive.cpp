#include "missions/boat/BoatController.h"
#include "missions/boat/UnderwaterController.h"

host::Routine BoatController::Dive() {
    co_return;
}

void BoatController::BackFromDive() {}
