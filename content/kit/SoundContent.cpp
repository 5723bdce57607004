#include "content/kit/SoundContent.h"

#include <array>
#include <initializer_list>
#include <map>
#include <vector>

#include "kit/sound/AudioManager.h"
#include "kit/sound/GameSoundController.h"
#include "platform/audio/Synth.h"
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
    float hertz;
};

// Short tones for the effects, each at a pitch of its own.
constexpr ClipEntry kClips[] = {
    {"Effect_0", 0.35f, 330},  // a dragged piece glides back
    {"Effect_1", 0.4f, 660},   // correct placement
    {"Effect_2", 0.3f, 520},   // puzzle part placed
    {"Effect_3", 0.8f, 784},   // task completed
    {"Effect_4", 0.6f, 440},   // horn, signal, party item bursting
    {"Effect_5", 0.2f, 988},   // coin, first note
    {"Effect_6", 0.25f, 1319}, // coin, second note; puzzle box
    {"Effect_7", 0.5f, 262},   // coins spent
    {"Splash_0", 0.5f, 392},   {"Splash_1", 0.5f, 494}, {"Splash_2", 1.2f, 587},      {"Splash_3", 1.5f, 698},
    {"Nitro", 1.0f, 180},      {"Breaking", 0.7f, 150}, {"brushLeft", 0.2f, 880}, // the window brush, one way
    {"brushRight", 0.2f, 784},                                                    // and back
    {"spray", 0.25f, 1175}, // a squeeze of the spray bottle
    {"shower", 0.5f, 415},  // the giraffe's shower
    {"Dry", 0.6f, 233},     // the dryer blowing
    {"Rub_0", 0.18f, 587},  // the sponge rubbing
    {"Rub_1", 0.18f, 659},     {"homeFire", 1.6f, 110}, {"extinguisher", 1.2f, 1480},
};

// Builds a part from (key, beats) pairs.
Part Line(Timbre timbre, float volume, std::initializer_list<Note> notes) {
    return {timbre, volume, notes};
}

// Oom-pah-pah under a waltz: the root, then the third and the fifth, a bar a chord.
std::vector<Note> Waltz(std::initializer_list<std::array<int, 3>> chords) {
    std::vector<Note> out;
    for (const auto& c : chords)
        for (int k : c)
            out.push_back({k, 1});
    return out;
}

// The root and its octave in eighths, a bar a chord: the bass of a car on its way.
std::vector<Note> Octaves(std::initializer_list<int> roots) {
    std::vector<Note> out;
    for (int r : roots)
        for (int i = 0; i < 4; ++i) {
            out.push_back({r, 0.5f});
            out.push_back({r + 12, 0.5f});
        }
    return out;
}

// The menu: a music-box waltz in C, 16 bars at 180 beats a minute (16 s, three times in the clip).
Score MenuTune() {
    Score s;
    s.tempo = 180;
    s.parts.push_back(Line(Timbre::Bell, 1.0f,
                           {{64, 1}, {67, 1},    {72, 1},    {76, 2}, {74, 1}, {74, 1},   {71, 1}, {67, 1},
                            {74, 2}, {72, 1},    {72, 1},    {76, 1}, {79, 1}, {81, 2},   {79, 1}, {77, 1},
                            {76, 1}, {74, 1},    {72, 3}, //
                            {69, 1}, {72, 1},    {77, 1},    {76, 2}, {72, 1}, {74, 1},   {71, 1}, {67, 1},
                            {76, 2}, {72, 1},    {77, 1},    {76, 1}, {74, 1}, {76, 1},   {79, 1}, {76, 1},
                            {74, 1}, {76, 0.5f}, {74, 0.5f}, {71, 1}, {72, 2}, {kRest, 1}}));
    Part bass{Timbre::Flute, 0.45f,
              Waltz({{48, 52, 55},
                     {48, 52, 55},
                     {43, 47, 50},
                     {43, 47, 53},
                     {48, 52, 55},
                     {41, 45, 48},
                     {43, 47, 50},
                     {48, 52, 55},
                     {41, 45, 48},
                     {48, 52, 55},
                     {43, 47, 50},
                     {48, 52, 55},
                     {41, 45, 48},
                     {48, 52, 55},
                     {43, 47, 50},
                     {48, 52, 55}})};
    s.parts.push_back(bass);
    return s;
}

// On the road: a bouncy tune in G over an octave bass, 8 bars at 120 (16 s, four times).
Score DrivingTune() {
    Score s;
    s.tempo = 120;
    s.parts.push_back(Line(Timbre::Flute, 1.0f,
                           {{67, .5f},  {71, .5f}, {74, 1},   {71, .5f}, {74, .5f},  {79, 1},    //
                            {78, .5f},  {76, .5f}, {74, 1},   {71, 1},   {kRest, 1},             //
                            {72, .5f},  {76, .5f}, {79, 1},   {76, .5f}, {72, .5f},  {76, 1},    //
                            {74, 1.5f}, {69, .5f}, {74, .5f}, {72, .5f}, {71, .5f},  {69, .5f},  //
                            {67, .5f},  {71, .5f}, {74, .5f}, {79, .5f}, {78, 1},    {74, 1},    //
                            {76, .5f},  {79, .5f}, {76, .5f}, {71, .5f}, {76, 1},    {kRest, 1}, //
                            {72, .5f},  {74, .5f}, {76, .5f}, {79, .5f}, {81, 1},    {79, 1},    //
                            {78, .5f},  {76, .5f}, {74, .5f}, {69, .5f}, {71, .5f},  {69, .5f},  {67, 1}}));
    s.parts.push_back({Timbre::Reed, 0.35f, Octaves({43, 43, 48, 50, 43, 40, 48, 50})});
    return s;
}

// A party: a bright tune in F with a drum on every beat and a tick between, 4 bars at 120
// (8 s, four times).
Score DanceTune() {
    Score s;
    s.tempo = 120;
    s.parts.push_back(
        Line(Timbre::Bright, 1.0f,
             {{77, .5f}, {81, .5f}, {kRest, .5f}, {77, .5f}, {84, .5f},  {81, .5f},   {77, 1}, //
              {82, .5f}, {81, .5f}, {79, .5f},    {77, .5f}, {79, 1},    {kRest, 1},           //
              {76, .5f}, {79, .5f}, {84, .5f},    {79, .5f}, {76, .5f},  {79, .5f},   {84, 1}, //
              {81, .5f}, {79, .5f}, {77, .5f},    {76, .5f}, {77, 1.5f}, {kRest, .5f}}));
    Part bass{Timbre::Reed, 0.5f, {}};
    for (int root : {41, 46, 48, 41})
        bass.notes.insert(bass.notes.end(), {{root, .5f},
                                             {kRest, .5f},
                                             {root + 12, .5f},
                                             {root, .5f},
                                             {kRest, .5f},
                                             {root + 7, .5f},
                                             {root, 1}});
    s.parts.push_back(bass);
    Part kick{Timbre::Kick, 0.9f, {}};
    Part hat{Timbre::Hat, 0.12f, {}};
    for (int b = 0; b < 16; ++b) {
        kick.notes.push_back({36, 1});
        hat.notes.insert(hat.notes.end(), {{kRest, .5f}, {90, .5f}});
    }
    s.parts.push_back(kick);
    s.parts.push_back(hat);
    return s;
}

const std::map<std::string, AudioClip>& Catalogue() {
    static const std::map<std::string, AudioClip> clips = [] {
        std::map<std::string, AudioClip> out;
        for (const auto& c : kClips)
            out[c.name] = MakeTone(c.name, c.length, c.hertz);
        return out;
    }();
    return clips;
}

// Each tune is rendered the first time it is asked for. The clip lengths stay what the
// scenes were timed with; the tunes repeat inside them.
AudioClip Music(const std::string& name) {
    if (name == "MenuMusic") {
        static const AudioClip menu = RenderScore(name, MenuTune(), 48);
        return menu;
    }
    if (name == "GameMusic") {
        static const AudioClip game = RenderScore(name, DrivingTune(), 64);
        return game;
    }
    if (name == "DanceMusic") {
        static const AudioClip dance = RenderScore(name, DanceTune(), 32);
        return dance;
    }
    return nullptr;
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
    if (AudioClip music = Music(name)) return music;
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
