#pragma once
#include <initializer_list>
#include <string>

#include "platform/audio/Audio.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

class GameSoundController;

namespace content {

// Registers the sound manager template "Sound/AudioManager".
void InstallSound(host::Host& host);

namespace sound {

// The authored clips by name (effects "Effect_0".."Effect_7", the tunes "MenuMusic",
// "GameMusic" and "DanceMusic", "Splash_0".."Splash_3", and the scene clips such as "Nitro"
// and "Breaking"); none for an unknown name.
host::AudioClip Clip(const std::string& name);

// The sound manager for a scene builder: the first one made keeps itself across scenes,
// later ones remove themselves.
host::SceneObject& CreateAudioManager();

// A scene's named sounds on a source of their own, on `owner`.
GameSoundController& AddGameSounds(host::SceneObject& owner, std::initializer_list<std::string> names);

} // namespace sound
} // namespace content
