// The instruments' parts: band-limited wavetables, envelopes and noise, rendered one note at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrava::soundtrack {

constexpr int sampleRate = 22050;

// Equal temperament from A4 = 440 Hz, notes numbered as on a MIDI keyboard (60 is middle C).
double noteFrequency(int note);

std::size_t samplesIn(double seconds);

// One cycle of a tone made of its first harmonics, each at its given strength.
class Wavetable {
  public:
    explicit Wavetable(const std::vector<double>& harmonicStrengths);
    // `phase` counts cycles; only its fraction matters.
    float at(double phase) const;

  private:
    std::vector<float> cycle_;
};

// Rise to full strength, hold it, then fall away exponentially; the note ends in true silence.
struct Envelope {
    double attack;  // seconds
    double hold;    // seconds
    double release; // seconds for the strength to fall to about a third

    std::size_t length() const;
    float at(std::size_t sample) const;
};

// A slow wobble of pitch that sets in after a delay, for held notes.
struct Vibrato {
    double rate = 0;  // wobbles a second
    double depth = 0; // in semitones
    double delay = 0; // seconds
};

std::vector<float> renderTone(const Wavetable& table, double frequency, const Envelope& envelope,
                              const Vibrato& vibrato = {});

// A bass drum: a sine that drops in pitch as it dies away.
std::vector<float> renderKick();

// A burst of noise; `bright` keeps only its hiss, otherwise it is dulled to a thud of a clap.
std::vector<float> renderNoiseHit(double decay, bool bright, std::uint32_t seed);

} // namespace kestrava::soundtrack
