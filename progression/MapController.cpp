#include "progression/MapController.h"

bool MapController::inMapAnimation = false;
