// The terminal edition's platform: the terminal when there is one, plain text otherwise.
#include "console/platform.hpp"
#include "posix/posix_platform.hpp"
#include "posix/standard_descriptors.hpp"

namespace kestrava {

std::unique_ptr<Platform> openPlatform() {
    keepStandardDescriptorsOpen(); // the game's first file operation: nothing has opened a file yet
    return std::make_unique<PosixPlatform>();
}

} // namespace kestrava
