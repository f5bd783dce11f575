// Whole writes in pieces the console and the file system take.
#include "windows/console_output.hpp"

#include "windows/wide_text.hpp"

#include <algorithm>

namespace kestrava {
namespace {

constexpr DWORD longestConsoleWrite = 8192; // characters per call: older consoles refuse larger writes

} // namespace

// Each call sends at most longestConsoleWrite characters and moves on by what was written. For
// example, 20000 characters go as 8192, 8192 and 3616. A call that writes nothing counts as
// failure, so the loop cannot spin.
bool writeToConsole(HANDLE output, std::wstring_view text) {
    while (!text.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), longestConsoleWrite));
        DWORD written = 0;
        if (!WriteConsoleW(output, text.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

bool writeToFile(HANDLE output, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        // WriteFile takes a DWORD length, so a longer text goes out in several calls.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), MAXDWORD));
        if (!WriteFile(output, text.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

bool writeToHandle(HANDLE output, std::string_view text) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, and that choice decides the encoding.
    return GetConsoleMode(output, &mode) ? writeToConsole(output, toWide(text)) : writeToFile(output, text);
}

} // namespace kestrava
