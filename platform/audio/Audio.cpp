/*
 * Builds clips and keeps the playback state of audio sources. A source registers with the module
 * when it first plays; from then on the module advances it once a frame, gathers the sounding
 * clips as voices and hands them to the backend. Sources only count time and hold flags, while
 * making the sound is left to the backend.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"

namespace host {

namespace {
constexpr double kEndSlack = 1e-6; // float frame times add up a hair short of a length

// Takes the place of a backend that was not set, so `BeginFrame` has one to call.
class SilentBackend : public AudioBackend {
public:
    void Update(const std::vector<Voice>&, bool, float) override {}
};
} // namespace

AudioClip MakeClip(std::string name, float lengthSeconds) {
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->length = std::max(0.0f, lengthSeconds);
    return data;
}

AudioClip MakeTone(std::string name, float lengthSeconds, float hertz, int sampleRate, float amplitude) {
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->length = std::max(0.0f, lengthSeconds);
    // At least 1, as the rate is a divisor in the sine below.
    data->frequency = std::max(1, sampleRate);
    auto count = static_cast<std::size_t>(data->length * float(data->frequency));
    data->samples.resize(count);
    // The fade lasts 10 ms, but at most half the tone: 220 samples at a rate of 22050, or 50 if
    // the tone has only 100. A fade of 0 skips the envelope and its division.
    const std::size_t fade = std::min<std::size_t>(count / 2, std::size_t(data->frequency / 100));
    for (std::size_t i = 0; i < count; ++i) {
        float envelope = 1;
        if (fade > 0) {
            if (i < fade)
                envelope = float(i) / float(fade);
            else if (count - i <= fade)
                envelope = float(count - i) / float(fade);
        }
        data->samples[i] =
            amplitude * envelope * std::sin(2.0f * Mathf::PI * hertz * float(i) / float(data->frequency));
    }
    return data;
}

float ClipSample(const AudioClipData& clip, double seconds) {
    if (clip.samples.empty() || clip.frequency <= 0 || seconds < 0 || seconds >= clip.length) return 0;
    auto k = std::size_t(seconds * clip.frequency);
    // The wrap repeats a short buffer: with 22050 samples at 22050 per second, 1.5 s into a longer
    // clip gives index 33075, which reads sample 11025.
    return clip.samples[k % clip.samples.size()];
}

// --- module -------------------------------------------------------------------------------

Audio& Audio::Get() {
    return Host::Current().RequireModule<Audio>();
}

void Audio::SetPaused(bool paused) {
    Get().paused_ = paused;
}
bool Audio::paused() {
    return Get().paused_;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
}

void Audio::Track(AudioSource& source) {
    // Keeps a source listed once however often it plays. The copy constructor does not take the
    // flag over, so a copied source registers for itself.
    if (source.tracked_) return;
    source.tracked_ = true;
    sources_.emplace_back(source);
}

std::vector<Voice> Audio::Voices() const {
    std::vector<Voice> out;
    for (auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s) continue;
        // A muted source still yields its voices, at volume 0, so their ids and times run on.
        float gain = s->mute ? 0.0f : Mathf::Clamp01(s->volume);
        if (s->mainPlaying_ && !s->mainPaused_)
            out.push_back({s->mainId_, s->clip_, s->mainTime_, gain, s->pitch, s->loop, false});
        // One-shots are listed even while the main clip is paused, as `Pause` holds only the main
        // clip.
        for (auto& shot : s->oneShots_)
            out.push_back({shot.id, shot.clip, shot.time, gain * shot.scale, s->pitch, false, true});
    }
    return out;
}

void Audio::BeginFrame() {
    // Drops the entries of sources that no longer exist before the rest are advanced.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    float delta = Host::Current().clock().unscaledDeltaTime;
    if (!paused_)
        for (std::size_t i = 0; i < sources_.size(); ++i)
            if (auto* s = sources_[i].get()) s->Advance(delta);
    if (!backend_) backend_ = std::make_unique<SilentBackend>();
    // Called during the global pause too, with unchanged voice times and the flag that tells the
    // backend to be silent.
    backend_->Update(Voices(), paused_, delta);
}

// --- source -------------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), loop(other.loop), pitch(other.pitch), volume(other.volume), mute(other.mute),
      spatialBlend(other.spatialBlend), playOnStart(other.playOnStart), clip_(other.clip_) {}

void AudioSource::SetClip(AudioClip clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    mainPlaying_ = false;
    mainPaused_ = false;
    mainTime_ = 0;
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    // Templates and sources that are no longer alive are refused without a log line.
    if (Alive() && !object().IsTemplate())
        Log::Warning("audio source on '" + object().name + "' is inactive and plays nothing");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    // Without a clip only the main playback ends; one-shots already sounding go on.
    if (!clip_) {
        mainPlaying_ = false;
        return;
    }
    Audio& audio = Audio::Get();
    audio.Track(*this);
    // A new id on every start lets a backend tell a restart from the same voice playing on.
    mainId_ = audio.nextVoice_++;
    mainPlaying_ = true;
    mainPaused_ = false;
    mainTime_ = 0;
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    mainPaused_ = false;
    mainTime_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (mainPlaying_) mainPaused_ = true;
}

void AudioSource::UnPause() {
    mainPaused_ = false;
}

void AudioSource::PlayOneShot(AudioClip clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    Audio& audio = Audio::Get();
    audio.Track(*this);
    // A clip without length never becomes a voice.
    if (clip->length <= 0) return; // over before it is heard
    oneShots_.push_back({audio.nextVoice_++, std::move(clip), 0, Mathf::Clamp01(volumeScale)});
}

bool AudioSource::isPlaying() const {
    return mainPlaying_ && !mainPaused_;
}

float AudioSource::time() const {
    // Still gives the held position while the main clip is paused, when `isPlaying` is already
    // false.
    return mainPlaying_ ? float(mainTime_) : 0.0f;
}

std::vector<AudioClip> AudioSource::playingOneShots() const {
    std::vector<AudioClip> out;
    for (auto& s : oneShots_)
        out.push_back(s.clip);
    return out;
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

// A source on an object that goes inactive falls silent, as the object leaves the world.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(double seconds) {
    // Pitch scales the step: a 0.02 s frame at pitch 2 moves 0.04 s into the clip, and a pitch of
    // 0 or below moves nothing.
    double step = seconds * Rate();
    if (mainPlaying_ && !mainPaused_) {
        double length = clip_ ? clip_->length : 0;
        mainTime_ += step;
        if (length <= 0) {
            mainPlaying_ = false;
            mainTime_ = 0;
        } else if (mainTime_ + kEndSlack >= length) {
            if (loop) {
                // The slack is added before wrapping too: with length 1, a time of 0.9999999 wraps
                // to about 0.0000009. Without it the time would stay just short of the end and not
                // start over.
                mainTime_ = std::fmod(mainTime_ + kEndSlack, length);
            } else {
                mainPlaying_ = false;
                mainTime_ = 0;
            }
        }
    }
    for (auto& shot : oneShots_)
        shot.time += step;
    // One-shots ignore `loop` and are removed at their end, with the same slack as the main clip.
    std::erase_if(oneShots_, [](const Playing& p) { return p.time + kEndSlack >= p.clip->length; });
}

} // namespace host
