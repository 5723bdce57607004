#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Host.h"

namespace host {

// A sound: its name and length. Generated clips carry a small mono sample buffer for an
// audio device; the headless host only needs the length. A clip longer than its samples
// repeats them (a tune played over and over for as long as the clip lasts).
struct AudioClipData {
    std::string name;
    float length = 0;  // seconds
    int frequency = 0; // samples per second of `samples`; 0 when there are none
    std::vector<float> samples;
};

using AudioClip = std::shared_ptr<const AudioClipData>;

// A clip of silence with a length.
AudioClip MakeClip(std::string name, float lengthSeconds);
// A sine tone with short fades at both ends, so it does not click.
AudioClip MakeTone(std::string name, float lengthSeconds, float hertz, int sampleRate = 22050,
                   float amplitude = 0.2f);

// The sample heard `seconds` into the clip; 0 past its length or where it has no samples.
float ClipSample(const AudioClipData& clip, double seconds);

class AudioSource;

// One sounding clip as the mixer sees it after this frame's advance.
struct Voice {
    std::uint64_t id = 0; // stable while the voice sounds
    AudioClip clip;
    double time = 0;  // seconds into the clip
    float volume = 1; // what reaches the output: 0 while the source is muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

// Where the sound goes. The module hands it every sounding voice once a frame; a device
// backend mixes them, the headless host drops them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Update(const std::vector<Voice>& voices, bool paused, float realDelta) = 0;
};

// The host's audio: advances every playing source on the real-time clock (sound is not
// slowed by the game's time scale) and holds the global pause.
class Audio : public Module {
public:
    static Audio& Get(); // the current host's, made on first use

    // While paused no source advances and nothing is heard; sources resume where they were.
    static void SetPaused(bool paused);
    static bool paused();

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }

    // Every voice sounding now, in the order the sources started them.
    std::vector<Voice> Voices() const;

    void BeginFrame() override;

private:
    friend class AudioSource;
    void Track(AudioSource& source);

    std::vector<Ref<AudioSource>> sources_;
    std::unique_ptr<AudioBackend> backend_;
    bool paused_ = false;
    std::uint64_t nextVoice_ = 1;
};

// Plays one clip at a time (the main clip, optionally looping) plus any number of
// one-shots over it. Volume, pitch and mute apply to everything the source plays.
class AudioSource : public Component {
public:
    bool loop = false;
    float pitch = 1;        // playback rate; 0 or below holds the sound where it is
    float volume = 1;       // 0..1
    bool mute = false;      // silent, but the clip plays on
    float spatialBlend = 0; // 0: fully 2D, no distance attenuation
    bool playOnStart = false;

    AudioSource() = default;
    // A copy takes the settings and the clip, not what is playing.
    AudioSource(const AudioSource& other);

    const AudioClip& clip() const { return clip_; }
    // A different clip stops the main clip; the same clip changes nothing.
    void SetClip(AudioClip clip);

    void Play();  // the main clip from its start; an inactive source plays nothing
    void Stop();  // the main clip and every one-shot
    void Pause(); // holds the main clip where it is
    void UnPause();
    void PlayOneShot(AudioClip clip, float volumeScale = 1);

    bool isPlaying() const; // the main clip is playing (also while the global pause holds it)
    float time() const;     // seconds into the main clip
    // The one-shots still sounding, oldest first.
    std::vector<AudioClip> playingOneShots() const;

    void OnStart() override;
    void OnDisable() override;

private:
    friend class Audio;
    struct Playing {
        std::uint64_t id;
        AudioClip clip;
        double time = 0;
        float scale = 1;
    };
    bool CanPlay() const;
    void Advance(double seconds);
    bool Sounding() const { return mainPlaying_ || !oneShots_.empty(); }
    float Rate() const { return pitch > 0 ? pitch : 0; }

    AudioClip clip_;
    bool mainPlaying_ = false;
    bool mainPaused_ = false;
    std::uint64_t mainId_ = 0;
    double mainTime_ = 0;
    std::vector<Playing> oneShots_;
    bool tracked_ = false;
};

} // namespace host
