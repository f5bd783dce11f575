// The bytes of a 16-bit PCM wave file, ready to be written out.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kestrava::soundtrack {

// Samples are interleaved, one per channel in each frame.
inline std::string waveBytes(std::uint32_t sampleRate, std::uint16_t channels,
                             std::span<const std::int16_t> samples) {
    constexpr std::uint16_t bytesPerSample = 2;
    constexpr std::uint32_t formatChunkSize = 16;
    constexpr std::uint16_t integerPcm = 1;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    std::string bytes;
    bytes.reserve(44 + dataSize);
    const auto put = [&bytes](std::uint32_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff)); // little-endian
        }
    };
    bytes += "RIFF";
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(formatChunkSize, 4);
    put(integerPcm, 2);
    put(channels, 2);
    put(sampleRate, 4);
    put(sampleRate * channels * bytesPerSample, 4);
    put(channels * bytesPerSample, 2);
    put(8 * bytesPerSample, 2);
    bytes += "data";
    put(dataSize, 4);
    for (const std::int16_t sample : samples) {
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

} // namespace kestrava::soundtrack
