#include "airport/Stations.h"

#include "airport/Passengers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Airplane {} // namespace Airplane
