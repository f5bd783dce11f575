// Which music tracks' formats are played, and which are refused.
#include "console/track_format.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace kestrava {
namespace {

// A track is played only for rates from 8000 to 192000 Hz inclusive and 1 to 8 channels. 7999 and
// 192001 are the first refused rates on each side. The 64-bit rate lets 4'000'000'000 and a
// negative rate reach the check unchanged.
TEST(TrackFormat, RatesAndLayoutsWithinBoundsArePlayed) {
    const struct {
        std::int64_t framesPerSecond;
        int channels;
        bool played;
    } cases[] = {
        {22050, 2, true},  {8000, 1, true},   {192000, 8, true},  {48000, 6, true},
        {1, 2, false},     {7999, 2, false},  {192001, 2, false}, {4'000'000'000, 2, false},
        {44100, 0, false}, {44100, 9, false}, {-44100, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPlayableTrackFormat(c.framesPerSecond, c.channels), c.played)
            << c.framesPerSecond << " Hz, " << c.channels << " channels";
    }
}

} // namespace
} // namespace kestrava
