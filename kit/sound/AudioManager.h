#pragma once
#include <functional>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// The app's one sound manager, kept across scenes: one source for the music and every
// indexed effect, menu or game music by scene number with a crossfade, and the stored
// mute flag "Mute".
class AudioManager : public host::Component {
public:
    static host::Ref<AudioManager>& instance();

    host::Ref<host::AudioSource> audioSource;
    host::Ref<host::AudioSource> audioSource1; // the same source, taken the same way
    std::vector<host::AudioClip> audioClips;   // authored effect table
    host::AudioClip manuMusic;                 // authored
    host::AudioClip gameMusic;                 // authored
    int menuIndex = 1;

    // True while the settings store holds "Mute".
    static bool audioMute();

    void Mute(bool mute);
    // Plays effect `i` once over whatever the source plays and returns its clip (callers time
    // what follows by its length); none for an index outside the table.
    host::AudioClip PlayByIndex(int i);
    void PlayShot(host::AudioClip clip);
    void Play();
    // Menu or game music by the active scene's number when `music` is none.
    void SetMainMusic(host::AudioClip music);
    void SetMain();
    host::Routine IEFade(float time, std::function<void()> OnDone);
    void Init(int f);

    void OnCreate() override;

private:
    void Fade(float from, float to, std::function<void()> done);
};
