// The Windows edition's platform: the console window when there is one, plain UTF-8 text on files and pipes.
#include "console/platform.hpp"
#include "windows/windows_platform.hpp"

namespace kestrava {

std::unique_ptr<Platform> openPlatform() {
    return std::make_unique<WindowsPlatform>(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
}

} // namespace kestrava
