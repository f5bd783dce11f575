// Each change the game makes to the console, recorded with its inverse as it is made.
#include "windows/change_inverses.hpp"
#include "windows/change_record.hpp"
#include "windows/sequence_support.hpp"
#include "windows/wide_text.hpp"

#include <algorithm>
#include <string>

namespace kestrava::change_record {

namespace {

// A new buffer the size of the player's, its window as large at its top, shown in the player's buffer's
// place; null where the console makes none. A new buffer takes the colours in force already.
HANDLE showOwnBuffer(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) {
        return nullptr;
    }
    const HANDLE own =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (own == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const SMALL_RECT window{0, 0, static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left),
                            static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top)};
    SetConsoleScreenBufferSize(own, info.dwSize);
    SetConsoleWindowInfo(own, TRUE, &window);
    if (!SetConsoleActiveScreenBuffer(own)) {
        CloseHandle(own);
        return nullptr;
    }
    return own;
}

} // namespace

HANDLE takeOwnBuffer(HANDLE output) {
    HANDLE screen = output;
    if (const HANDLE own = showOwnBuffer(output)) {
        push({Inverse::Kind::ownBuffer, output});
        ownBuffer = own;
        screen = own;
    }
    if (DWORD original = 0; GetConsoleMode(screen, &original)) {
        push({Inverse::Kind::mode, screen, original});
        haveOutput = true;
        // Line ends move to the next line's start and long lines wrap, whatever the player's settings.
        outputMode = (original | ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT) &
                     ~static_cast<DWORD>(DISABLE_NEWLINE_AUTO_RETURN);
        SetConsoleMode(screen, outputMode);
    }
    return screen;
}

void setWrapping(HANDLE output, bool wrap) {
    if (haveOutput) {
        outputMode = wrap ? outputMode | ENABLE_WRAP_AT_EOL_OUTPUT
                          : outputMode & ~static_cast<DWORD>(ENABLE_WRAP_AT_EOL_OUTPUT);
        SetConsoleMode(output, outputMode);
    }
}

void setTitle(std::wstring_view title) {
    if (!recorded(Inverse::Kind::title, nullptr)) {
        GetConsoleTitleW(originalTitle.data(), static_cast<DWORD>(originalTitle.size()));
        push({Inverse::Kind::title});
    }
    SetConsoleTitleW(std::wstring(title).c_str());
}

void setTextAttribute(HANDLE output, WORD attribute) {
    if (CONSOLE_SCREEN_BUFFER_INFO info{}; GetConsoleScreenBufferInfo(output, &info)) {
        push({Inverse::Kind::attribute, output, 0, info.wAttributes});
    }
    SetConsoleTextAttribute(output, attribute);
}

void fillWindowAttribute(HANDLE output, WORD attribute) {
    if (CONSOLE_SCREEN_BUFFER_INFO info{}; GetConsoleScreenBufferInfo(output, &info)) {
        push({Inverse::Kind::fill, output, 0, info.wAttributes});
    }
    fillAttribute(output, attribute);
}

bool widenTo(HANDLE output, SHORT columns) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) {
        return false;
    }
    const SMALL_RECT window = info.srWindow;
    const auto windowColumns = static_cast<SHORT>(window.Right - window.Left + 1);
    if (windowColumns >= columns && info.dwSize.X >= columns) {
        return true; // wide enough already
    }
    if (GetLargestConsoleWindowSize(output).X < columns) {
        return false; // the screen has no room for such a window
    }
    // The buffer grows first, so that the wider window fits inside it; giving back runs the other way.
    if (info.dwSize.X < columns) {
        if (!SetConsoleScreenBufferSize(output, COORD{columns, info.dwSize.Y})) {
            return false;
        }
        push({Inverse::Kind::bufferSize, output, 0, 0, info.dwSize, window});
    }
    const SMALL_RECT wider{0, window.Top, static_cast<SHORT>(columns - 1), window.Bottom};
    if (!SetConsoleWindowInfo(output, TRUE, &wider)) {
        return false;
    }
    push({Inverse::Kind::window, output, 0, 0, {}, window});
    return true;
}

bool setPaletteEntries(HANDLE output, std::span<const PaletteEntry> entries) {
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    if (!readPalette(output, info)) {
        return false;
    }
    Inverse inverse{Inverse::Kind::palette, output};
    std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), inverse.palette.begin());
    std::array<COLORREF, 16> palette = inverse.palette;
    for (const PaletteEntry& entry : entries) {
        palette.at(static_cast<std::size_t>(entry.index)) = entry.shade;
    }
    push(inverse);
    return writePalette(output, info, palette);
}

bool takeTerminalSequences(HANDLE output, std::string_view resetColours) {
    if (!haveOutput || !consoleInterpretsSequences() ||
        !SetConsoleMode(output, outputMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        return false;
    }
    outputMode |= ENABLE_VIRTUAL_TERMINAL_PROCESSING;
    const std::wstring reset = toWide(resetColours);
    std::copy_n(reset.begin(), std::min(reset.size(), resetSequence.size() - 1), resetSequence.begin());
    push({Inverse::Kind::sequence, output});
    return true;
}

} // namespace kestrava::change_record
