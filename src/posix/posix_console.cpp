// The console on a POSIX system: the terminal when there is one, plain text otherwise.
#include "console/platform_console.hpp"
#include "console/terminal_mode.hpp"
#include "posix/posix_terminal.hpp"
#include "posix/standard_descriptors.hpp"

#include <cstdlib>
#include <unistd.h>

namespace kestrava {

std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale) {
    keepStandardDescriptorsOpen(); // the game's first file operation: nothing has opened a file yet
    const TerminalMode mode = decideTerminalMode(isatty(STDOUT_FILENO) == 1, isatty(STDIN_FILENO) == 1,
                                                 std::getenv("TERM"), std::getenv("NO_COLOR"));
    const ColourDepth depth = decideColourDepth(std::getenv("TERM"), std::getenv("COLORTERM"));
    return std::make_unique<PosixTerminal>(mode, depth, pauseScale);
}

} // namespace kestrava
