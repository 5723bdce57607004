#include "content/kit/SoundContent.h"

#include <map>

#include "kit/sound/AudioManager.h"
#include "kit/sound/GameSoundController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

using namespace host;

namespace content {

namespace {
constexpr const char* kManagerTemplate = "Sound/AudioManager";

struct ClipEntry {
    const char* name;
    float length;
    float hertz; // 0: silence
};

// Short tones stand in for the effect art; the music is silent, only its length counts.
constexpr ClipEntry kClips[] = {
    {"Effect_0", 0.35f, 330},  // a dragged piece glides back
    {"Effect_1", 0.4f, 660},   // correct placement
    {"Effect_2", 0.3f, 520},   // puzzle part placed
    {"Effect_3", 0.8f, 784},   // task completed
    {"Effect_4", 0.6f, 440},   // horn, signal, party item bursting
    {"Effect_5", 0.2f, 988},   // coin, first note
    {"Effect_6", 0.25f, 1319}, // coin, second note; puzzle box
    {"Effect_7", 0.5f, 262},   // coins spent
    {"MenuMusic", 48, 0},      {"GameMusic", 64, 0},    {"DanceMusic", 32, 0},
    {"Splash_0", 0.5f, 392},   {"Splash_1", 0.5f, 494}, {"Splash_2", 1.2f, 587},
    {"Splash_3", 1.5f, 698},   {"Nitro", 1.0f, 180},    {"Breaking", 0.7f, 150},
};

const std::map<std::string, AudioClip>& Catalogue() {
    static const std::map<std::string, AudioClip> clips = [] {
        std::map<std::string, AudioClip> out;
        for (const auto& c : kClips)
            out[c.name] = c.hertz > 0 ? MakeTone(c.name, c.length, c.hertz) : MakeClip(c.name, c.length);
        return out;
    }();
    return clips;
}

void BuildManager(SceneObject& root) {
    root.name = "AudioManager";
    auto& source = root.AddComponent<AudioSource>();
    source.loop = true;
    source.spatialBlend = 0;
    auto& manager = root.AddComponent<AudioManager>();
    for (int i = 0; i < 8; ++i)
        manager.audioClips.push_back(sound::Clip("Effect_" + std::to_string(i)));
    manager.manuMusic = sound::Clip("MenuMusic");
    manager.gameMusic = sound::Clip("GameMusic");
    manager.menuIndex = 1;
}
} // namespace

void InstallSound(Host& host) {
    host.assets().RegisterTemplate(kManagerTemplate, BuildManager);
}

namespace sound {

AudioClip Clip(const std::string& name) {
    auto& all = Catalogue();
    auto it = all.find(name);
    if (it == all.end()) {
        Log::Warning("no clip named \"" + name + "\"");
        return nullptr;
    }
    return it->second;
}

SceneObject& CreateAudioManager() {
    Host& host = Host::Current();
    if (!host.assets().HasTemplate(kManagerTemplate)) InstallSound(host);
    SceneObject* prefab = host.assets().LoadTemplate(kManagerTemplate);
    SceneObject& made = Instantiate(*prefab);
    made.name = "AudioManager";
    return made;
}

GameSoundController& AddGameSounds(SceneObject& owner, std::initializer_list<std::string> names) {
    auto& source = owner.AddComponent<AudioSource>();
    source.spatialBlend = 0;
    auto& controller = owner.AddComponent<GameSoundController>();
    controller.audioSource = source;
    for (auto& n : names)
        controller.gameSoundItems.push_back({n, Clip(n)});
    return controller;
}

} // namespace sound
} // namespace content
