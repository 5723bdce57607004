#include "shell/RateUsManager.h"

bool RateUsManager::sessionIsCounted = false;
int RateUsManager::remoteSessionsCount = 3;

RateUsManager::RateUsManager() {
    remoteSessionsCount = 3;
}
