// Which music tracks the game plays: a header that claims an absurd rate or layout would have the sound
// library convert it into buffers without bound, so such a track is refused like an oversized file.
#pragma once

#include <cstdint>

namespace kestrava {

// From 8 kHz to 192 kHz, in 1 to 8 channels.
bool isPlayableTrackFormat(std::int64_t framesPerSecond, int channels);

} // namespace kestrava
