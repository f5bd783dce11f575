// The program's messages through the game's own output path, and the README, which the game comes with.
#include "console/platform.hpp"
#include "windows/console_output.hpp"

#include <windows.h>

namespace kestrava {

bool writeStandardOutput(std::string_view text) {
    return writeToHandle(GetStdHandle(STD_OUTPUT_HANDLE), text);
}

bool writeStandardError(std::string_view text) {
    return writeToHandle(GetStdHandle(STD_ERROR_HANDLE), text);
}

const std::string_view furtherReading = "README.md";

} // namespace kestrava
