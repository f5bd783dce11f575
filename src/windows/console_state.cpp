// The console's changes as a stack of their inverses, undone from the game's thread or the control
// handler's, the last change first.
#include "windows/console_state.hpp"

#include "windows/wide_text.hpp"

#include <algorithm>
#include <array>

namespace kestrava::console_state {
namespace {

constexpr std::size_t longestTitle = 1024; // characters, as the console keeps them
constexpr std::size_t longestSequence = 16;

// How to undo one change: what it was made on and what was there before it.
struct Inverse {
    enum class Kind { mode, title, attribute, fill, bufferSize, window, palette, sequence } kind;
    HANDLE handle = nullptr;
    DWORD mode = 0;
    WORD attribute = 0;
    COORD size{};
    SMALL_RECT window{};
    std::array<COLORREF, 16> palette{};
};

// Fixed size and filled in place: the control handler's thread reads it without allocating. Every
// kind of change is recorded once per handle, so a few entries a handle are all it ever holds.
constexpr std::size_t mostInverses = 16;
std::array<Inverse, mostInverses> inverses{};
std::size_t inverseCount = 0;

SRWLOCK consoleLock = SRWLOCK_INIT;
bool given = true; // nothing taken yet, so nothing to give back
std::array<wchar_t, longestTitle> originalTitle{};
std::array<wchar_t, longestSequence> resetSequence{};
bool haveOutput = false;
DWORD outputMode = 0; // the game's own mode for the output, kept while wrapping is switched

bool recorded(Inverse::Kind kind, HANDLE handle) {
    return std::any_of(
        inverses.begin(), inverses.begin() + static_cast<std::ptrdiff_t>(inverseCount),
        [&](const Inverse& inverse) { return inverse.kind == kind && inverse.handle == handle; });
}

// Records an inverse unless one of its kind is there already: the earliest one gives back the original.
bool push(const Inverse& inverse) {
    if (recorded(inverse.kind, inverse.handle) || inverseCount == inverses.size()) {
        return false;
    }
    inverses[inverseCount++] = inverse;
    return true;
}

void fillAttribute(HANDLE output, WORD attribute) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info)) {
        DWORD filled = 0;
        const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        FillConsoleOutputAttribute(output, attribute, cells, COORD{0, 0}, &filled);
    }
}

bool readPalette(HANDLE output, CONSOLE_SCREEN_BUFFER_INFOEX& info) {
    info = {};
    info.cbSize = sizeof info;
    return GetConsoleScreenBufferInfoEx(output, &info) != 0;
}

// The whole record goes back with the palette; the window is put back where it was, since consoles
// differ in whether its right and bottom edges count as inside.
bool writePalette(HANDLE output, CONSOLE_SCREEN_BUFFER_INFOEX info, const std::array<COLORREF, 16>& palette) {
    const SMALL_RECT window = info.srWindow;
    std::copy(palette.begin(), palette.end(), info.ColorTable);
    const bool set = SetConsoleScreenBufferInfoEx(output, &info) != 0;
    SetConsoleWindowInfo(output, TRUE, &window);
    return set;
}

void undo(const Inverse& inverse) {
    switch (inverse.kind) {
    case Inverse::Kind::mode:
        SetConsoleMode(inverse.handle, inverse.mode);
        break;
    case Inverse::Kind::title:
        SetConsoleTitleW(originalTitle.data()); // empty where the console had none (under wine)
        break;
    case Inverse::Kind::attribute:
        SetConsoleTextAttribute(inverse.handle, inverse.attribute);
        break;
    case Inverse::Kind::fill:
        fillAttribute(inverse.handle, inverse.attribute);
        break;
    case Inverse::Kind::bufferSize:
        // The window again once its buffer is back: undone first, it is refused where the player has
        // made the buffer narrower meanwhile.
        SetConsoleScreenBufferSize(inverse.handle, inverse.size);
        SetConsoleWindowInfo(inverse.handle, TRUE, &inverse.window);
        break;
    case Inverse::Kind::window:
        SetConsoleWindowInfo(inverse.handle, TRUE, &inverse.window);
        break;
    case Inverse::Kind::palette:
        if (CONSOLE_SCREEN_BUFFER_INFOEX info{}; readPalette(inverse.handle, info)) {
            writePalette(inverse.handle, info, inverse.palette);
        }
        break;
    case Inverse::Kind::sequence: {
        DWORD written = 0;
        const auto length = static_cast<DWORD>(std::wstring_view(resetSequence.data()).size());
        WriteConsoleW(inverse.handle, resetSequence.data(), length, &written, nullptr);
        break;
    }
    }
}

BOOL WINAPI onControlEvent(DWORD) {
    giveBack();
    return FALSE; // the system's own handler then ends the game with the usual status
}

// Whether the console interprets sequences: tried on a spare buffer of its own, never shown, where a
// console that does not would leave the sequence as text and move the cursor.
bool interpretsSequences() {
    const HANDLE spare =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (spare == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool interpreted = false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    DWORD written = 0;
    if (SetConsoleMode(spare, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &&
        WriteConsoleW(spare, L"\x1b[m", 3, &written, nullptr) && GetConsoleScreenBufferInfo(spare, &info)) {
        interpreted = info.dwCursorPosition.X == 0;
    }
    CloseHandle(spare);
    return interpreted;
}

} // namespace

void take(HANDLE input, bool inputIsConsole, HANDLE output, bool outputIsConsole) {
    AcquireSRWLockExclusive(&consoleLock);
    given = false;
    inverseCount = 0;
    if (DWORD original = 0; inputIsConsole && GetConsoleMode(input, &original)) {
        push({Inverse::Kind::mode, input, original});
        // Keys as events, unechoed, no mouse or window events; Ctrl+C still a signal.
        DWORD keyEvents = ENABLE_PROCESSED_INPUT;
        if ((original & ENABLE_QUICK_EDIT_MODE) != 0) {
            keyEvents |= ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS; // selecting with the mouse stays
        }
        SetConsoleMode(input, keyEvents);
        // Looking at the input once puts a terminal under wine into key mode now, so an early Enter
        // is not lost; the Windows console is unaffected.
        INPUT_RECORD record{};
        DWORD seen = 0;
        PeekConsoleInputW(input, &record, 1, &seen);
    }
    if (DWORD original = 0; outputIsConsole && GetConsoleMode(output, &original)) {
        push({Inverse::Kind::mode, output, original});
        haveOutput = true;
        // Line ends move to the next line's start and long lines wrap, whatever the player's settings.
        outputMode = (original | ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT) &
                     ~static_cast<DWORD>(DISABLE_NEWLINE_AUTO_RETURN);
        SetConsoleMode(output, outputMode);
    }
    ReleaseSRWLockExclusive(&consoleLock);
    SetConsoleCtrlHandler(onControlEvent, TRUE);
}

void giveBack() noexcept {
    AcquireSRWLockExclusive(&consoleLock);
    if (!given) {
        given = true;
        while (inverseCount > 0) {
            undo(inverses[--inverseCount]);
        }
    }
    ReleaseSRWLockExclusive(&consoleLock);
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
    if (!haveOutput || !interpretsSequences() ||
        !SetConsoleMode(output, outputMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        return false;
    }
    outputMode |= ENABLE_VIRTUAL_TERMINAL_PROCESSING;
    const std::wstring reset = toWide(resetColours);
    std::copy_n(reset.begin(), std::min(reset.size(), resetSequence.size() - 1), resetSequence.begin());
    push({Inverse::Kind::sequence, output});
    return true;
}

OutputLock::OutputLock() {
    AcquireSRWLockExclusive(&consoleLock);
}

OutputLock::~OutputLock() {
    ReleaseSRWLockExclusive(&consoleLock);
}

bool OutputLock::consoleGivenBack() const {
    return given;
}

} // namespace kestrava::console_state
