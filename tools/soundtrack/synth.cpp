// Wavetables, envelopes and the drum sounds of the soundtrack.
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrava::soundtrack {
namespace {

// One cycle is stored at 2048 evenly spaced points, and at() interpolates between neighbouring
// points.
constexpr std::size_t cycleLength = 2048;
constexpr double fadeOutSeconds = 0.02;    // the last moment of every note, down to exact silence
constexpr double releaseTimeConstants = 7; // about -60 dB: the tail is inaudible before the fade

// Turns a sample index into seconds at the fixed rate; for example, sample 22050 is 1.0 s.
double secondsAt(std::size_t sample) {
    return static_cast<double>(sample) / sampleRate;
}

} // namespace

double noteFrequency(int note) {
    // Note 69 gives 440 Hz, and every 12 notes double it: note 81 gives 880 Hz and note 57 gives
    // 220 Hz.
    return 440.0 * std::exp2((note - 69) / 12.0);
}

std::size_t samplesIn(double seconds) {
    // Rounds to the nearest sample, so the 0.02 s fade is 441 samples.
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

Wavetable::Wavetable(const std::vector<double>& harmonicStrengths) : cycle_(cycleLength) {
    for (std::size_t i = 0; i < cycleLength; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / cycleLength;
        double value = 0;
        for (std::size_t harmonic = 0; harmonic < harmonicStrengths.size(); ++harmonic) {
            // Index 0 is the fundamental; the sum is not normalised, so the peak can reach the sum
            // of the strengths.
            value += harmonicStrengths[harmonic] * std::sin(static_cast<double>(harmonic + 1) * angle);
        }
        cycle_[i] = static_cast<float>(value);
    }
}

float Wavetable::at(double phase) const {
    // Negative phases wrap too; a phase of 2.25 lands at position 512.
    const double position = (phase - std::floor(phase)) * cycleLength;
    // The modulo covers a fraction that rounds up to exactly 1.
    const auto index = static_cast<std::size_t>(position) % cycleLength;
    const auto fraction = static_cast<float>(position - std::floor(position));
    // This is linear interpolation, and the last point blends back into point 0.
    return cycle_[index] + fraction * (cycle_[(index + 1) % cycleLength] - cycle_[index]);
}

std::size_t Envelope::length() const {
    // For the kick, 0.002 + 7 × 0.16 = 1.122 s, which is 24740 samples.
    return samplesIn(attack + hold + releaseTimeConstants * release);
}

float Envelope::at(std::size_t sample) const {
    const double time = secondsAt(sample);
    // A zero attack starts at full strength and avoids dividing by zero.
    const double rise = attack > 0 ? std::min(time / attack, 1.0) : 1.0;
    const double fall = time < attack + hold ? 1.0 : std::exp(-(time - attack - hold) / release);
    // Counts the samples left until length() and ramps linearly to zero over the last 441; sample
    // must not pass length() because the subtraction is unsigned.
    const double fade = std::clamp(secondsAt(length() - sample) / fadeOutSeconds, 0.0, 1.0);
    return static_cast<float>(rise * fall * fade);
}

std::vector<float> renderTone(const Wavetable& table, double frequency, const Envelope& envelope,
                              const Vibrato& vibrato) {
    std::vector<float> sound(envelope.length());
    double phase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double wobbleTime = std::max(secondsAt(i) - vibrato.delay, 0.0);
        const double semitones = vibrato.depth * std::sin(2 * std::numbers::pi * vibrato.rate * wobbleTime);
        // The phase accumulates per sample, so pitch changes never jump the waveform.
        sound[i] = envelope.at(i) * table.at(phase);
        phase += frequency * std::exp2(semitones / 12) / sampleRate;
    }
    return sound;
}

std::vector<float> renderKick() {
    const Envelope envelope{.attack = 0.002, .hold = 0, .release = 0.16};
    std::vector<float> sound(envelope.length());
    double phase = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        sound[i] = envelope.at(i) * static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        // The pitch falls from 120 Hz toward 45 Hz with a 35 ms time constant.
        phase += (45 + 75 * std::exp(-secondsAt(i) / 0.035)) / sampleRate;
    }
    return sound;
}

std::vector<float> renderNoiseHit(double decay, bool bright, std::uint32_t seed) {
    const Envelope envelope{.attack = 0.001, .hold = 0, .release = decay};
    std::vector<float> sound(envelope.length());
    std::uint32_t state = seed;
    float previous = 0;
    float dulled = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // The same seed always gives the same hit.
        state = state * 1664525U + 1013904223U;
        // The top 24 bits are scaled by 2^23 into [-1, 1).
        const float noise = static_cast<float>(state >> 8) / 8388608.0F - 1.0F;
        dulled += 0.25F * (noise - dulled);
        // The bright sound is the first difference, a high-pass, halved to stay within [-1, 1].
        sound[i] = envelope.at(i) * (bright ? 0.5F * (noise - previous) : dulled);
        previous = noise;
    }
    return sound;
}

} // namespace kestrava::soundtrack
