// Whether the console interprets sequences, tried where the player never sees it.
#include "windows/sequence_support.hpp"

#include <windows.h>

namespace kestrava {

// Sends the colours' reset to a screen buffer made only for this test and never shown. A console
// that interprets it consumes all three units and leaves the cursor in column 0.
bool consoleInterpretsSequences() {
    const HANDLE spare =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (spare == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool interpreted = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    DWORD written = 0;
    // If any of the three calls fails, the answer stays false.
    if (SetConsoleMode(spare, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &&
        WriteConsoleW(spare, L"\x1b[m", 3, &written, nullptr) && GetConsoleScreenBufferInfo(spare, &info)) {
        interpreted = info.dwCursorPosition.X == 0;
    }
    CloseHandle(spare);
    return interpreted;
}

} // namespace kestrava
