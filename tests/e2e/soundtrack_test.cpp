// The soundtrack that the build composes beside the game: a plain 16-bit wave file of the promised
// length and size, with no jump where its end runs back into its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads `byteCount` bytes from offset `at`, least significant first, by walking from the highest
// byte down and shifting each into the value; for example, bytes 0x44 0xAC give 0xAC44, or 44100.
// The caller must keep `at + byteCount` within `bytes`.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int byteCount) {
    std::uint32_t value = 0;
    for (int i = byteCount - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

TEST(Soundtrack, IsASeamlessLoopOfModestSize) {
    const fs::path path = fs::path(KESTRAVA_BINARY).parent_path() / "muzyka.wav";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    // RIFF header (12 bytes), an `fmt ` chunk with a 16-byte body (24), then the `data` chunk
    // header (8): 12 + 24 + 8 = 44.
    constexpr std::size_t headerSize = 44;
    ASSERT_GE(bytes.size(), headerSize);
    // 3 << 20 is 3,145,728 bytes; at 22050 Hz in stereo (4 bytes a frame) that allows about 35.7 s
    // of sound, within the 20–60 s range checked below.
    EXPECT_LT(bytes.size(), 3u << 20);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size counts every byte after its own 8-byte chunk header.
    EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(bytes, 16, 4), 16u);
    EXPECT_EQ(littleEndian(bytes, 20, 2), 1u) << "integer PCM";
    const std::uint32_t channels = littleEndian(bytes, 22, 2);
    const std::uint32_t rate = littleEndian(bytes, 24, 4);
    EXPECT_TRUE(channels == 1 || channels == 2) << channels;
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(littleEndian(bytes, 28, 4), rate * channels * 2) << "bytes a second";
    EXPECT_EQ(littleEndian(bytes, 32, 2), channels * 2) << "bytes a frame";
    EXPECT_EQ(littleEndian(bytes, 34, 2), 16u) << "bits a sample";
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const std::uint32_t dataSize = littleEndian(bytes, 40, 4);
    // The samples must fill the rest of the file exactly, so no other chunk can follow them.
    ASSERT_EQ(dataSize, bytes.size() - headerSize);
    ASSERT_EQ(dataSize % (channels * 2), 0u);

    const std::size_t frames = dataSize / (channels * 2);
    const double seconds = static_cast<double>(frames) / rate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 60.0);

    for (std::size_t channel = 0; channel < channels; ++channel) {
        std::vector<int> samples;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            // Samples are interleaved, so a sample sits at (frame × channels + channel) × 2 bytes
            // after the header; the cast on the next line turns the unsigned 16-bit value into a
            // signed sample.
            const auto sample = littleEndian(bytes, headerSize + (frame * channels + channel) * 2, 2);
            samples.push_back(static_cast<std::int16_t>(sample));
        }
        int largestStep = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_GT(largestStep, 0) << "a silent track";
        // The jump from the last sample back to the first may be no larger than the largest step
        // inside the track itself.
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << "a click at the loop point";
    }
}

} // namespace
