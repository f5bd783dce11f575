// Mixing into the looped track, and its conversion to 16-bit samples.
#include "loop_buffer.hpp"

#include <algorithm>
#include <cmath>

namespace kestrava::soundtrack {

void LoopBuffer::add(std::size_t start, std::span<const float> sound, float gain) {
    // In a 10-sample buffer, start 23 writes from index 3; a sound longer than the buffer wraps
    // more than once and adds onto itself.
    std::size_t position = start % samples_.size();
    for (const float sample : sound) {
        samples_[position] += gain * sample;
        // The index wraps to 0 at the end, with no modulo on each sample.
        position = position + 1 == samples_.size() ? 0 : position + 1;
    }
}

std::vector<std::int16_t> LoopBuffer::normalisedPcm(float peak) const {
    float loudest = 0.0F;
    for (const float sample : samples_) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Silence gives scale 0 and all-zero samples, with no division by zero; loudest 2.0 at peak
    // 0.89 scales by about 14581.3.
    const float scale = loudest > 0.0F ? peak * 32767.0F / loudest : 0.0F;
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples_.size());
    for (const float sample : samples_) {
        // The loudest sample maps to peak × 32767, so for a peak up to 1 every value fits in 16
        // bits.
        pcm.push_back(static_cast<std::int16_t>(std::lround(sample * scale)));
    }
    return pcm;
}

} // namespace kestrava::soundtrack
