// A track whose end runs straight into its start, as it does when the game loops it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrava::soundtrack {

class LoopBuffer {
  public:
    explicit LoopBuffer(std::size_t length) : samples_(length, 0.0F) {}

    // Mixes in a sound from `start` on; what outlasts the end comes back in at the start,
    // so every note's tail and every echo carries on across the loop point.
    void add(std::size_t start, std::span<const float> sound, float gain);

    std::span<const float> samples() const { return samples_; }

    // 16-bit samples with the loudest one at `peak` of full scale.
    std::vector<std::int16_t> normalisedPcm(float peak) const;

  private:
    std::vector<float> samples_;
};

} // namespace kestrava::soundtrack
