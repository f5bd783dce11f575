// Finds the music file for the posix edition: beside the player, or where the game is installed.
#pragma once

#include <string>
#include <string_view>

namespace kestrava {

// The first readable one of the places the music is looked for; `fileName` itself if there is none,
// which leaves the game silent.
std::string findMusicFile(std::string_view fileName);

} // namespace kestrava
