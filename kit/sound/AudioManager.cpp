/*
 * Runs the sound manager: OnCreate claims the per-host instance slot, applies the stored mute
 * flag, and subscribes to scene changes. Each scene change calls SetMainMusic with no clip, which
 * picks the music by scene number and swaps it at zero volume. Effects go through the same source
 * as one-shots, so mute and volume are shared with the music.
 */
#include "kit/sound/AudioManager.h"

#include <string>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/storage/Settings.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct AudioManagerState {
    host::Ref<AudioManager> instance;
};
} // namespace

// Returns a reference into the host's state, so OnCreate and Init can assign the slot through it.
host::Ref<AudioManager>& AudioManager::instance() {
    return host::Host::Current().State<AudioManagerState>().instance;
}

namespace {
constexpr const char* kMute = "Mute";

Routine FadeOut(Ref<AudioSource> source, float time, std::function<void()> OnDone) {
    const float start = source->volume;
    float p = 0;
    for (;;) {
        source->volume = start + Mathf::Clamp01(p) * (0 - start);
        if (p >= 1) break;
        co_await NextFrame{};
        // A time of zero or less still waits one frame, then jumps to p = 1; this also avoids the
        // division.
        p = time > 0 ? p + Time::deltaTime() / time : 1;
    }
    if (OnDone) OnDone();
}
} // namespace

bool AudioManager::audioMute() {
    // Only the key's presence counts: a stored 0 would still mean muted, so Mute deletes the key
    // to unmute.
    return settings().HasKey(kMute);
}

void AudioManager::OnCreate() {
    // A second manager removes its object and returns before it subscribes or touches the music.
    if (instance() && instance().get() != this) {
        host::Destroy(object());
        return;
    }
    instance() = this;
    audioSource = GetComponent<AudioSource>();
    audioSource1 = GetComponent<AudioSource>();
    if (audioSource) audioSource->spatialBlend = 0;
    object().KeepAcrossScenes();
    Mute(audioMute());
    Host::Current().scenes().activeChanged.Add(*this, [this](int, int) { SetMainMusic(nullptr); });
    SetMainMusic(nullptr);
}

void AudioManager::Mute(bool mute) {
    if (mute)
        settings().SetInt(kMute, 1);
    else if (settings().HasKey(kMute))
        settings().DeleteKey(kMute);
    if (audioSource) audioSource->mute = audioMute();
}

AudioClip AudioManager::PlayByIndex(int i) {
    Log::Info("PlayByIndex : " + std::to_string(i));
    // Outside the table (a negative index included) plays nothing.
    if (i < 0 || i >= int(audioClips.size())) return nullptr;
    AudioClip clip = audioClips[std::size_t(i)];
    if (audioSource) audioSource->PlayOneShot(clip);
    return clip;
}

void AudioManager::PlayShot(AudioClip clip) {
    if (audioSource) audioSource->PlayOneShot(std::move(clip));
}

void AudioManager::Play() {
    Log::Info("Play");
    if (audioSource) audioSource->Play();
}

void AudioManager::Fade(float from, float to, std::function<void()> done) {
    // The setter keeps its own reference and tests it at each step, as the source may go during
    // the fade.
    Ref<AudioSource> source = audioSource;
    Animation::AnimationController().PropertyAnimation(
        *this, nullptr,
        [source](float f) {
            if (source) source->volume = f;
        },
        to, from, 5, std::move(done), 0.01f);
}

void AudioManager::SetMainMusic(AudioClip music) {
    if (!audioSource) return;
    if (!music) {
        int scene = Host::Current().scenes().ActiveNumber();
        if (scene < 0 || scene == 0) return; // the splash (or no scene) keeps what plays
        // With menuIndex 1, scene 1 gets manuMusic and scene 2 gets gameMusic.
        music = scene == menuIndex ? manuMusic : gameMusic;
    }
    if (!music) return;
    StopAllRoutines(); // ends a crossfade in progress where its volume stands
    if (!audioSource->clip()) {
        audioSource->SetClip(music);
        audioSource->Play();
        return;
    }
    if (audioSource->clip() == music) return;
    if (audioSource->volume != 0) {
        // The clip is swapped only once the fade-out reports done, so the source is tested again
        // there.
        Fade(1, 0, [this, music] {
            if (!audioSource) return;
            audioSource->SetClip(music);
            Fade(0, 1, nullptr);
            audioSource->Play();
        });
    } else {
        audioSource->SetClip(music);
        audioSource->Play();
        Fade(0, 1, nullptr);
    }
}

void AudioManager::SetMain() {
    SetMainMusic(manuMusic);
}

Routine AudioManager::IEFade(float time, std::function<void()> OnDone) {
    // Only builds the routine; the caller has to start it.
    return FadeOut(audioSource, time, std::move(OnDone));
}

void AudioManager::Init(int) {
    if (instance() && instance().get() != this) {
        host::Destroy(instance()->object());
        instance() = this;
    }
}
