// Composes the game's soundtrack, a dark synth loop in D minor at 90 beats a minute, and writes it
// as a 16-bit mono wave file. Every sound is mixed into a loop buffer, so the loop point is as
// smooth as any other moment of the track.
#include "loop_buffer.hpp"
#include "synth.hpp"
#include "wave_bytes.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace kestrava::soundtrack {
namespace {

constexpr std::size_t samplesPerSixteenth = 3675; // a sixteenth note at 90 beats a minute
constexpr std::size_t sixteenthsPerBar = 16;
constexpr std::size_t sixteenthsPerChord = 2 * sixteenthsPerBar;
constexpr std::size_t bars = 16;
constexpr std::size_t loopSixteenths = bars * sixteenthsPerBar;
constexpr std::size_t secondHalf = loopSixteenths / 2;

struct Chord {
    int bass;
    std::array<int, 4> pad;
};

// Two bars each; the A major at the end leads home to D minor across the loop point.
constexpr std::array<Chord, 8> progression{{
    {38, {50, 53, 57, 62}}, // D minor
    {34, {50, 53, 58, 62}}, // B flat
    {31, {50, 55, 58, 62}}, // G minor
    {33, {49, 52, 57, 61}}, // A
    {38, {50, 53, 57, 62}}, // D minor
    {41, {48, 53, 57, 60}}, // F
    {31, {50, 55, 58, 62}}, // G minor
    {33, {49, 52, 57, 64}}, // A
}};

struct MelodyNote {
    std::size_t start; // in sixteenths from the start of the loop
    std::size_t length;
    int note;
};

constexpr auto melody = std::to_array<MelodyNote>({
    {0, 12, 69},   {12, 4, 67},   {16, 16, 65},  {32, 12, 74}, {44, 4, 72},   {48, 16, 70}, {64, 8, 67},
    {72, 8, 70},   {80, 12, 74},  {92, 4, 72},   {96, 16, 73}, {112, 8, 76},  {120, 8, 69}, {128, 12, 77},
    {140, 4, 76},  {144, 16, 74}, {160, 12, 72}, {172, 4, 69}, {176, 16, 65}, {192, 8, 67}, {200, 8, 69},
    {208, 12, 70}, {220, 4, 74},  {224, 24, 73}, {248, 8, 64},
});

// The bass pulses in eighths on the chord's root, jumping an octave on the last of every four.
constexpr std::array<int, 8> bassOctaves{0, 0, 0, 12, 0, 0, 0, 12};

// The arpeggio walks the chord's notes an octave up, one every sixteenth.
constexpr std::array<std::size_t, 8> arpeggioSteps{0, 1, 2, 3, 1, 2, 3, 2};

constexpr double secondsPerSixteenth = static_cast<double>(samplesPerSixteenth) / sampleRate;

std::size_t at(std::size_t sixteenth) {
    return sixteenth * samplesPerSixteenth;
}

const Chord& chordAt(std::size_t sixteenth) {
    return progression[sixteenth / sixteenthsPerChord];
}

// Echoes of a whole part, each later and quieter; they too wrap round the loop.
void addWithEchoes(LoopBuffer& mix, const LoopBuffer& part, float gain, std::size_t delaySixteenths,
                   float feedback, int repeats) {
    float echoGain = gain;
    for (int repeat = 0; repeat <= repeats; ++repeat) {
        mix.add(at(delaySixteenths * static_cast<std::size_t>(repeat)), part.samples(), echoGain);
        echoGain *= feedback;
    }
}

void addPad(LoopBuffer& mix) {
    const Wavetable warm({1.0, 0.35, 0.18, 0.09, 0.05, 0.03});
    const double chordSeconds = sixteenthsPerChord * secondsPerSixteenth;
    const Envelope swell{.attack = 1.5, .hold = chordSeconds - 1.5, .release = 0.6};
    for (std::size_t chord = 0; chord < progression.size(); ++chord) {
        for (const int note : progression[chord].pad) {
            for (const double detune : {-0.07, 0.0, 0.07}) { // three voices a few cents apart
                mix.add(at(chord * sixteenthsPerChord),
                        renderTone(warm, noteFrequency(note) * std::exp2(detune / 12), swell), 0.05F);
            }
        }
    }
}

void addBass(LoopBuffer& mix) {
    const Wavetable saw({1.0, 0.5, 0.33, 0.25, 0.2, 0.17, 0.14, 0.12, 0.11, 0.1});
    const Envelope pluck{.attack = 0.005, .hold = 0.05, .release = 0.1};
    for (std::size_t sixteenth = 0; sixteenth < loopSixteenths; sixteenth += 2) {
        const int note = chordAt(sixteenth).bass + bassOctaves[(sixteenth / 2) % bassOctaves.size()];
        const float accent = sixteenth % 8 == 0 ? 0.34F : 0.26F;
        mix.add(at(sixteenth), renderTone(saw, noteFrequency(note), pluck), accent);
    }
}

void addArpeggio(LoopBuffer& mix) {
    const Wavetable hollow({1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14});
    const Envelope pluck{.attack = 0.003, .hold = 0, .release = 0.12};
    LoopBuffer arpeggio(mix.samples().size());
    for (std::size_t sixteenth = secondHalf; sixteenth < loopSixteenths; ++sixteenth) {
        const int note = chordAt(sixteenth).pad[arpeggioSteps[sixteenth % arpeggioSteps.size()]] + 12;
        arpeggio.add(at(sixteenth), renderTone(hollow, noteFrequency(note), pluck), 1.0F);
    }
    addWithEchoes(mix, arpeggio, 0.1F, 3, 0.45F, 4);
}

void addMelody(LoopBuffer& mix) {
    const Wavetable soft({1.0, 0.3, 0.12, 0.05});
    LoopBuffer lead(mix.samples().size());
    for (const MelodyNote& note : melody) {
        const Envelope held{.attack = 0.06,
                            .hold = static_cast<double>(note.length) * secondsPerSixteenth - 0.1,
                            .release = 0.25};
        const Vibrato wobble{.rate = 5.0, .depth = 0.12, .delay = 0.3};
        lead.add(at(note.start), renderTone(soft, noteFrequency(note.note), held, wobble), 1.0F);
    }
    addWithEchoes(mix, lead, 0.2F, 6, 0.3F, 3);
}

void addDrums(LoopBuffer& mix) {
    const std::vector<float> kick = renderKick();
    const std::vector<float> hat = renderNoiseHit(0.035, true, 7);
    const std::vector<float> clap = renderNoiseHit(0.11, false, 13);
    for (std::size_t sixteenth = 0; sixteenth < loopSixteenths; ++sixteenth) {
        const std::size_t inBar = sixteenth % sixteenthsPerBar;
        if (inBar == 0 || inBar == 8) {
            mix.add(at(sixteenth), kick, 0.55F);
        }
        if (inBar % 4 == 2) {
            mix.add(at(sixteenth), hat, 0.09F);
        }
        if (sixteenth >= secondHalf && inBar % 8 == 4) {
            mix.add(at(sixteenth), clap, 0.16F);
        }
    }
}

} // namespace
} // namespace kestrava::soundtrack

int main(int argc, char** argv) {
    using namespace kestrava::soundtrack;
    if (argc != 2) {
        std::fputs("usage: compose_soundtrack OUTPUT.wav\n", stderr);
        return 2;
    }
    LoopBuffer mix(at(loopSixteenths));
    addPad(mix);
    addBass(mix);
    addArpeggio(mix);
    addMelody(mix);
    addDrums(mix);
    const std::vector<std::int16_t> pcm = mix.normalisedPcm(0.89F);
    std::ofstream file(argv[1], std::ios::binary);
    file << waveBytes(sampleRate, 1, pcm);
    if (!file.flush()) {
        std::fprintf(stderr, "compose_soundtrack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
