#include "airport/Stations.h"

#include "airport/Passengers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Airplane {

void SceneControllerAnimalScan::SetCharecter(AirportCharecter& charecter) {
    correntCharecter = charecter;
    charecter.transform().SetParent(&transform());
    charecter.transform().SetLocalPosition({});
}

void SceneControllerAnimalScan::AnimalScan() {
    host::Log::Info("metal scan: no scan stations yet, passing the passenger through");
    if (done) done();
}

} // namespace Airplane
