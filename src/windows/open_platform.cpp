// The console on Windows: the console window when there is one, plain UTF-8 text on files and pipes.
#include "console/platform.hpp"
#include "windows/windows_console.hpp"

#include <cstdlib>

namespace kestrava {

std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD consoleMode = 0;
    const bool outputIsConsole = GetConsoleMode(output, &consoleMode) != 0;
    const bool inputIsConsole = GetConsoleMode(input, &consoleMode) != 0;
    // TERM names a terminal, which the Windows console is not; NO_COLOR is honoured as everywhere.
    TerminalMode mode = decideTerminalMode(outputIsConsole, inputIsConsole, nullptr, std::getenv("NO_COLOR"));
    // Console input comes as key events, whatever the output: the game edits every typed line itself.
    mode.lineEditing = inputIsConsole;
    return std::make_unique<WindowsConsole>(input, output, mode, pauseScale);
}

} // namespace kestrava
