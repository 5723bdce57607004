#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

namespace {

constexpr double kTau = 6.283185307179586;

struct Envelope {
    double attack;  // seconds up to full level
    double decay;   // seconds for the level to fall by e toward `sustain`
    double sustain; // the level held while the note lasts
    double release; // seconds for the level to fall by e after the note
};

Envelope EnvelopeOf(Timbre t) {
    switch (t) {
    case Timbre::Bell:
        return {0.004, 0.35, 0.0, 0.25};
    case Timbre::Flute:
        return {0.015, 0.15, 0.7, 0.06};
    case Timbre::Reed:
        return {0.008, 0.12, 0.5, 0.05};
    case Timbre::Bright:
        return {0.006, 0.10, 0.55, 0.05};
    case Timbre::Kick:
        return {0.002, 0.09, 0.0, 0.03};
    case Timbre::Hat:
        return {0.001, 0.025, 0.0, 0.01};
    }
    return {0.01, 0.1, 0.5, 0.05};
}

double Level(const Envelope& e, double t, double held) {
    auto sustained = [&](double at) {
        if (at < e.attack) return at / e.attack;
        return e.sustain + (1 - e.sustain) * std::exp(-(at - e.attack) / e.decay);
    };
    if (t < held) return sustained(t);
    return sustained(held) * std::exp(-(t - held) / e.release);
}

// Band-limited enough at these pitches: a handful of overtones, no aliasing buzz.
double Wave(Timbre t, double phase, double since, std::uint32_t& noise) {
    switch (t) {
    case Timbre::Bell:
        return std::sin(phase) + 0.25 * std::sin(2 * phase) * std::exp(-since * 6) +
               0.1 * std::sin(3 * phase);
    case Timbre::Flute:
        return std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;
    case Timbre::Reed:
        return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
    case Timbre::Bright: {
        double s = 0;
        for (int k = 1; k <= 6; ++k)
            s += std::sin(k * phase) / k;
        return s * 0.7;
    }
    case Timbre::Kick:
        return std::sin(phase);
    case Timbre::Hat:
        noise = noise * 1664525u + 1013904223u; // the same tick every time
        return double(noise >> 8) / double(1u << 23) - 1;
    }
    return 0;
}

double Hertz(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

} // namespace

float ScoreSeconds(const Score& score) {
    double beats = 0;
    for (const Part& p : score.parts) {
        double b = 0;
        for (const Note& n : p.notes)
            b += n.beats;
        beats = std::max(beats, b);
    }
    return float(beats * 60.0 / score.tempo);
}

AudioClip RenderScore(std::string name, const Score& score, float lengthSeconds, int sampleRate, float peak) {
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->length = std::max(0.0f, lengthSeconds);
    data->frequency = std::max(1, sampleRate);
    const double rate = data->frequency;
    const auto count = std::size_t(std::lround(ScoreSeconds(score) * rate));
    if (count == 0 || score.tempo <= 0) return data;
    std::vector<double> mix(count, 0.0);
    const double beat = 60.0 / score.tempo;

    for (const Part& part : score.parts) {
        const Envelope env = EnvelopeOf(part.timbre);
        double start = 0;
        std::uint32_t noise = 12345;
        for (const Note& note : part.notes) {
            const double span = note.beats * beat;
            if (note.key != kRest) {
                // A little air between notes so repeated keys are heard as two.
                const double held = std::max(0.0, span - std::min(0.04, span * 0.15));
                const double tail = env.release * 5;
                const auto first = std::size_t(std::lround(start * rate));
                const auto n = std::size_t((held + tail) * rate);
                double phase = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    const double t = double(i) / rate;
                    double hz = Hertz(note.key);
                    if (part.timbre == Timbre::Kick) hz = 45 + 110 * std::exp(-t / 0.03);
                    phase += kTau * hz / rate;
                    mix[(first + i) % count] +=
                        part.volume * Level(env, t, held) * Wave(part.timbre, phase, t, noise);
                }
            }
            start += span;
        }
    }

    double loudest = 0;
    for (double s : mix)
        loudest = std::max(loudest, std::fabs(s));
    const double gain = loudest > 0 ? peak / loudest : 0;
    data->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        data->samples[i] = float(mix[i] * gain);
    return data;
}

} // namespace host
