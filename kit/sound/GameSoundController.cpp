/*
 * Plays named or given clips on one source, as one-shots or as a loop. The loop is recognised by
 * its clip's name, so asking again for the same name does not restart it.
 */
#include "kit/sound/GameSoundController.h"

#include "kit/sound/AudioManager.h"
#include "platform/core/Log.h"

using namespace host;

AudioClip GameSoundController::GetClip(const std::string& name) const {
    // Linear search: with duplicate names the first entry wins, and an unknown name gives null.
    for (auto& item : gameSoundItems)
        if (item.name == name) return item.audioClip;
    return nullptr;
}

void GameSoundController::Play(const std::string& name) {
    if (audioSource) audioSource->PlayOneShot(GetClip(name));
}

void GameSoundController::Play(AudioClip clip) {
    // A clip asked for while the source is muted is dropped, not kept for later.
    if (audioSource && !audioSource->mute) audioSource->PlayOneShot(std::move(clip));
}

void GameSoundController::LoopPlay(AudioClip clip) {
    if (!audioSource || audioSource->mute || !clip) return;
    if (audioSource->clip() && audioSource->clip()->name == clip->name) {
        audioSource->mute = false; // the loop goes on where it is
        return;
    }
    audioSource->SetClip(std::move(clip));
    audioSource->Play();
    audioSource->loop = true;
    audioSource->mute = false;
}

void GameSoundController::StopLoop(AudioClip clip) {
    if (!audioSource || !clip) return;
    if (audioSource->clip() && audioSource->clip()->name == clip->name) audioSource->mute = true;
}

void GameSoundController::ClearLoop() {
    if (audioSource) {
        // Without a clip, the next LoopPlay takes the full start path even for the same name.
        audioSource->SetClip(nullptr);
        audioSource->mute = false;
    }
    Log::Info("ClearLoop");
}

void GameSoundController::OnFrame() {
    if (audioSource) audioSource->mute = AudioManager::audioMute();
}
