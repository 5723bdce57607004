/*
 * Opens an SDL audio device and feeds it from the frame loop. Start() hands the opened backend to
 * Audio, and Update() then mixes each frame's samples and queues them, skipping a frame when more
 * than a quarter of a second is still waiting.
 */
#include "platform/window/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace host {

bool SdlAudio::Start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio device: ") + SDL_GetError());
        return false;
    }
    auto backend = std::make_unique<SdlAudio>();
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // With no changes allowed SDL converts for the device, so the mixer can count on mono floats.
    // The null callback in `want` is what permits queueing.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        Log::Info(std::string("no audio device: ") + SDL_GetError());
        return false;
    }
    backend->rate_ = have.freq;
    // SDL opens devices paused.
    SDL_PauseAudioDevice(backend->device_, 0);
    Audio::Get().SetBackend(std::move(backend));
    return true;
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
}

// Mixes this frame's slice of every voice and queues it: no audio thread of ours.
void SdlAudio::Update(const std::vector<Voice>& voices, bool paused, float realDelta) {
    if (!device_ || paused || realDelta <= 0) return;
    // Keep about two frames queued; drop the slice when the device lags far behind.
    if (SDL_GetQueuedAudioSize(device_) > Uint32(rate_ * sizeof(float) / 4)) return;
    int n = int(std::lround(realDelta * float(rate_)));
    std::vector<float> mix(std::size_t(std::max(n, 0)), 0.0f);
    for (const Voice& v : voices) {
        if (!v.clip || v.clip->samples.empty() || v.clip->frequency <= 0 || v.volume <= 0) continue;
        const AudioClipData& clip = *v.clip;
        // Clip seconds per output sample: pitch 2 runs through the clip twice as fast.
        double step = v.pitch / rate_;
        double time = v.time;
        for (int i = 0; i < n; ++i) {
            if (time >= clip.length) {
                if (!v.loop || clip.length <= 0) break;
                // Looping keeps the overshoot: 2.5 seconds into a 2 second clip goes on at 0.5.
                time = std::fmod(time, double(clip.length));
            }
            mix[std::size_t(i)] += ClipSample(clip, time) * v.volume;
            time += step;
        }
    }
    // Voices are summed, so several loud ones can leave the range.
    for (float& f : mix)
        f = std::clamp(f, -1.0f, 1.0f);
    SDL_QueueAudio(device_, mix.data(), Uint32(mix.size() * sizeof(float)));
}

} // namespace host
