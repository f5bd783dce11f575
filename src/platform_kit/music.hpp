// Background music: started once, then left to play on its own until the program ends. A platform's
// startMusic hands it on to its sound library's form (posix, windows), or to silence (music_silent.cpp)
// in builds without music.
#pragma once

#include <string_view>

namespace kestrava {

// Returns at once; a missing file or sound device only means silence.
void startBackgroundMusic(std::string_view fileName);

} // namespace kestrava
