// The console's changes as a stack of their inverses, undone from the game's thread or the control
// handler's, the last change first, under the lock that keeps the game's writes whole.
#include "windows/change_record.hpp"

#include "windows/change_inverses.hpp"

#include <algorithm>

namespace kestrava::change_record {
namespace {

// Fixed size and filled in place: the control handler's thread reads it without allocating. Every
// kind of change is recorded once per handle, so a few entries a handle are all it ever holds.
constexpr std::size_t mostInverses = 16;
std::array<Inverse, mostInverses> inverses{};
std::size_t inverseCount = 0;

SRWLOCK consoleLock = SRWLOCK_INIT;
bool given = true; // nothing taken yet, so nothing to give back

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
    case Inverse::Kind::ownBuffer:
        SetConsoleActiveScreenBuffer(inverse.handle); // the player's, untouched behind the game's
        CloseHandle(ownBuffer);
        ownBuffer = nullptr;
        break;
    }
}

// What is changed on the game's own buffer goes with it, but for the palette, which a console may keep
// for all its buffers at once.
bool goesWithOwnBuffer(const Inverse& inverse) {
    return ownBuffer != nullptr && inverse.handle == ownBuffer && inverse.kind != Inverse::Kind::palette;
}

BOOL WINAPI onControlEvent(DWORD) {
    giveBack();
    return FALSE; // the system's own handler then ends the game with the usual status
}

} // namespace

std::array<wchar_t, longestTitle> originalTitle{};
std::array<wchar_t, longestSequence> resetSequence{};
bool haveOutput = false;
DWORD outputMode = 0;
HANDLE ownBuffer = nullptr;

bool recorded(Inverse::Kind kind, HANDLE handle) {
    return std::any_of(
        inverses.begin(), inverses.begin() + static_cast<std::ptrdiff_t>(inverseCount),
        [&](const Inverse& inverse) { return inverse.kind == kind && inverse.handle == handle; });
}

bool push(const Inverse& inverse) {
    if (goesWithOwnBuffer(inverse) || recorded(inverse.kind, inverse.handle) ||
        inverseCount == inverses.size()) {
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

void take(HANDLE input, bool inputIsConsole) {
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

OutputLock::OutputLock() {
    AcquireSRWLockExclusive(&consoleLock);
}

OutputLock::~OutputLock() {
    ReleaseSRWLockExclusive(&consoleLock);
}

bool OutputLock::consoleGivenBack() const {
    return given;
}

} // namespace kestrava::change_record
