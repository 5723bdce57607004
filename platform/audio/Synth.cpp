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

// One period of a pitched timbre: a handful of overtones, so nothing aliases at these pitches.
double Overtones(Timbre t, double phase) {
    switch (t) {
    case Timbre::Bell:
        return std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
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
    default:
        return std::sin(phase);
    }
}

// Rendering reads waves from a table: a start-up cost of milliseconds, not of a third of a second.
constexpr std::size_t kTable = 2048;
struct Wavetable {
    std::vector<float> values = std::vector<float>(kTable);
    explicit Wavetable(Timbre t) {
        for (std::size_t i = 0; i < kTable; ++i)
            values[i] = float(Overtones(t, kTau * double(i) / kTable));
    }
    double At(double cycles) const { // cycles in [0, 1)
        double x = cycles * kTable;
        auto i = std::size_t(x);
        double f = x - double(i);
        return values[i % kTable] * (1 - f) + values[(i + 1) % kTable] * f;
    }
};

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
        const Wavetable table(part.timbre);
        const double decayStep = std::exp(-1 / (env.decay * rate));
        const double releaseStep = std::exp(-1 / (env.release * rate));
        double start = 0;
        std::uint32_t noise = 12345; // the same ticks every time
        for (const Note& note : part.notes) {
            const double span = note.beats * beat;
            if (note.key != kRest) {
                // A little air between notes so repeated keys are heard as two.
                const double held = std::max(0.0, span - std::min(0.04, span * 0.15));
                const auto first = std::size_t(std::lround(start * rate));
                const auto heldSamples = std::size_t(held * rate);
                const auto n = heldSamples + std::size_t(env.release * 5 * rate);
                const auto attackSamples = std::max<std::size_t>(1, std::size_t(env.attack * rate));
                const double hz = Hertz(note.key);
                double cycles = 0, decay = 1, level = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    if (i < heldSamples) {
                        if (i < attackSamples) {
                            level = double(i) / double(attackSamples);
                        } else {
                            level = env.sustain + (1 - env.sustain) * decay;
                            decay *= decayStep;
                        }
                    } else {
                        level *= releaseStep;
                        if (level < 1e-3) break; // inaudible from here on
                    }
                    double wave;
                    if (part.timbre == Timbre::Hat) {
                        noise = noise * 1664525u + 1013904223u;
                        wave = double(noise >> 8) / double(1u << 23) - 1;
                    } else {
                        // The drum's pitch falls fast; every other note holds its key.
                        double f = part.timbre == Timbre::Kick
                                       ? 45 + 110 * std::exp(-double(i) / (0.03 * rate))
                                       : hz;
                        cycles += f / rate;
                        cycles -= std::floor(cycles);
                        wave = table.At(cycles);
                    }
                    std::size_t k = first + i;
                    while (k >= count)
                        k -= count; // a tail past the end sounds at the start of the repeat
                    mix[k] += part.volume * level * wave;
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
