// Where the music file is looked for: beside the player first, then where the game is installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

// The places to try, in order: the working directory; the data folder at `dataFromExecutable`
// (relative to the executable's folder, or absolute); the executable's own folder. An empty
// `executableDirectory` means it is unknown, and only the working directory is tried.
std::vector<std::string> musicLocations(std::string_view fileName, std::string_view executableDirectory,
                                        std::string_view dataFromExecutable);

} // namespace kestrava
