#pragma once
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace host {

// A tiny synthesiser for the game's own tunes: a few parts of notes, each with a sound of
// its own and an envelope, rendered once into a clip's samples.

enum class Timbre {
    Bell,   // music box: a sine with soft overtones that rings out
    Flute,  // a round triangle-like tone that holds
    Reed,   // a warm square-like tone (odd overtones), for bass lines
    Bright, // a buzzier tone with every overtone, for a dance lead
    Kick,   // a drum thump: a falling pitch
    Hat,    // a short tick of noise
};

constexpr int kRest = -1;

struct Note {
    int key;     // MIDI key number (60 is middle C); kRest is a pause
    float beats; // how long, in beats
};

struct Part {
    Timbre timbre = Timbre::Flute;
    float volume = 1; // relative to the other parts
    std::vector<Note> notes;
};

struct Score {
    float tempo = 120; // beats per minute
    std::vector<Part> parts;
};

// The score played through once; how long that takes.
float ScoreSeconds(const Score& score);

// A clip `lengthSeconds` long that plays the score over and over: the samples hold one pass,
// tails that run past its end wrap to its start so the repeat is seamless, and the loudest
// sample is `peak`.
AudioClip RenderScore(std::string name, const Score& score, float lengthSeconds, int sampleRate = 22050,
                      float peak = 0.3f);

} // namespace host
