// The bounds of a playable track's format.
#include "console/track_format.hpp"

namespace kestrava {

bool isPlayableTrackFormat(long framesPerSecond, int channels) {
    constexpr long slowest = 8'000;
    constexpr long fastest = 192'000;
    constexpr int mostChannels = 8;
    return framesPerSecond >= slowest && framesPerSecond <= fastest && channels >= 1 &&
           channels <= mostChannels;
}

} // namespace kestrava
