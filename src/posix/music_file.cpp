// The music's places tried in order, the game's own folder found through /proc.
#include "posix/music_file.hpp"

#include "console/music_locations.hpp"

#include <array>
#include <climits>
#include <string>
#include <unistd.h>

namespace kestrava {
namespace {

// The folder of the running executable with every link resolved; empty if it cannot be told.
std::string executableDirectory() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    const std::string executable(path.data(), static_cast<std::size_t>(length));
    return executable.substr(0, executable.rfind('/') + 1);
}

} // namespace

std::string findMusicFile(std::string_view fileName) {
    for (const auto& candidate : musicLocations(fileName, executableDirectory(), KESTRAVA_DATA_FROM_BINARY)) {
        if (access(candidate.c_str(), R_OK) == 0) {
            return candidate;
        }
    }
    return std::string(fileName);
}

} // namespace kestrava
