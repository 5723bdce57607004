/*
 * Calls Play on the shared AudioManager, if one exists, at start.
 */
#include "kit/sound/AudioController.h"

#include "kit/sound/AudioManager.h"

void AudioController::OnStart() {
    if (AudioManager::instance()) AudioManager::instance()->Play();
}
