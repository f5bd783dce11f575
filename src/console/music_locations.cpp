// The music's candidate paths, worked out from names alone.
#include "console/music_locations.hpp"

#include <filesystem>

namespace kestrava {

std::vector<std::string> musicLocations(std::string_view fileName, std::string_view executableDirectory,
                                        std::string_view dataFromExecutable) {
    std::vector<std::string> locations = {std::string(fileName)};
    if (executableDirectory.empty()) {
        return locations;
    }
    const std::filesystem::path executableFolder(executableDirectory);
    // An absolute data folder replaces the executable's in the join.
    locations.push_back((executableFolder / dataFromExecutable / fileName).lexically_normal().string());
    locations.push_back((executableFolder / fileName).lexically_normal().string());
    return locations;
}

} // namespace kestrava
