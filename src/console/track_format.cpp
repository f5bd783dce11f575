// The bounds of a playable track's format.
#include "console/track_format.hpp"

namespace kestrava {

bool isPlayableTrackFormat(std::int64_t framesPerSecond, int channels) {
    constexpr std::int64_t slowest = 8'000;
    constexpr std::int64_t fastest = 192'000;
    constexpr int mostChannels = 8;
    return framesPerSecond >= slowest && framesPerSecond <= fastest && channels >= 1 &&
           channels <= mostChannels;
}

} // namespace kestrava
