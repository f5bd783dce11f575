// Console modes, title and colours, restored from the game's thread or from the control handler's.
#include "console/windows/console_state.hpp"

#include <array>

namespace kestrava::console_state {
namespace {

constexpr std::size_t longestTitle = 1024; // characters, as the console keeps them

SRWLOCK consoleLock = SRWLOCK_INIT;
bool given = true; // nothing taken yet, so nothing to give back
HANDLE inputHandle = nullptr;
HANDLE outputHandle = nullptr;
bool haveInputMode = false;
DWORD originalInputMode = 0;
bool haveOutputState = false;
DWORD originalOutputMode = 0;
WORD originalAttributes = 0;
std::array<wchar_t, longestTitle> originalTitle{};
bool windowColoured = false;

void giveBackLocked() {
    if (given) {
        return;
    }
    given = true;
    if (haveInputMode) {
        SetConsoleMode(inputHandle, originalInputMode);
    }
    if (haveOutputState) {
        SetConsoleTextAttribute(outputHandle, originalAttributes);
        if (windowColoured) {
            fillWindowAttribute(outputHandle, originalAttributes);
        }
        SetConsoleMode(outputHandle, originalOutputMode);
        SetConsoleTitleW(originalTitle.data()); // empty where the console had none (under wine)
    }
}

BOOL WINAPI onControlEvent(DWORD) {
    giveBack();
    return FALSE; // the system's own handler then ends the game with the usual status
}

} // namespace

void take(HANDLE input, bool inputIsConsole, HANDLE output, bool outputIsConsole) {
    AcquireSRWLockExclusive(&consoleLock);
    given = false;
    inputHandle = input;
    outputHandle = output;
    if (inputIsConsole && GetConsoleMode(input, &originalInputMode)) {
        haveInputMode = true;
        // Keys as events, unechoed, no mouse or window events; Ctrl+C still a signal.
        DWORD keyEvents = ENABLE_PROCESSED_INPUT;
        if ((originalInputMode & ENABLE_QUICK_EDIT_MODE) != 0) {
            keyEvents |= ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS; // selecting with the mouse stays
        }
        SetConsoleMode(input, keyEvents);
        // Looking at the input once puts a terminal under wine into key mode now, so an early Enter
        // is not lost; the Windows console is unaffected.
        INPUT_RECORD record{};
        DWORD seen = 0;
        PeekConsoleInputW(input, &record, 1, &seen);
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (outputIsConsole && GetConsoleMode(output, &originalOutputMode) &&
        GetConsoleScreenBufferInfo(output, &info)) {
        haveOutputState = true;
        originalAttributes = info.wAttributes;
        // Line ends move to the next line's start and long lines wrap, whatever the player's settings.
        SetConsoleMode(output, (originalOutputMode | ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT) &
                                   ~static_cast<DWORD>(DISABLE_NEWLINE_AUTO_RETURN));
        GetConsoleTitleW(originalTitle.data(), static_cast<DWORD>(originalTitle.size()));
    }
    ReleaseSRWLockExclusive(&consoleLock);
    SetConsoleCtrlHandler(onControlEvent, TRUE);
}

void giveBack() noexcept {
    AcquireSRWLockExclusive(&consoleLock);
    giveBackLocked();
    ReleaseSRWLockExclusive(&consoleLock);
}

void fillWindowAttribute(HANDLE output, WORD attribute) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info)) {
        DWORD filled = 0;
        const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        FillConsoleOutputAttribute(output, attribute, cells, COORD{0, 0}, &filled);
    }
}

void noteWindowColoured() {
    windowColoured = true;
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
