// The music's places tried in order, from the game's own folder.
#include "posix/music_file.hpp"

#include "console/music_locations.hpp"
#include "posix/system_calls.hpp"

#include <unistd.h>

namespace kestrava {

std::string findMusicFile(std::string_view fileName) {
    for (const auto& candidate :
         musicLocations(fileName, system_calls::programDirectory(), KESTRAVA_DATA_FROM_BINARY)) {
        if (access(candidate.c_str(), R_OK) == 0) {
            return candidate;
        }
    }
    return std::string(fileName);
}

} // namespace kestrava
