#pragma once
// The stations the conductor drives along one passenger's way.
#include "airport/SceneControllerAirplane.h"
#include "airport/SceneControllerAnimalScan.h"
