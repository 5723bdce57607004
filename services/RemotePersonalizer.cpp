#include "services/RemotePersonalizer.h"

bool RemotePersonalizer::isRemoteLoaded = false;
