// Console output as UTF-16 through the console's own calls, so Polish letters show whatever the code
// page; keys read as console events, one at a time, for the core's typed keys; plain UTF-8 elsewhere.
#include "windows/windows_console.hpp"

#include "console/music.hpp"
#include "console/platform_console.hpp"
#include "console/terminal_sequences.hpp"
#include "windows/console_output.hpp"
#include "windows/console_state.hpp"
#include "windows/wide_text.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kestrava {
namespace {

// Wide enough for the title banner's 145 columns with the cursor still on its row after them.
constexpr SHORT bannerColumns = 146;

constexpr COLORREF colourOf(sequences::Shade shade) {
    return RGB(shade.red, shade.green, shade.blue);
}

// The terminal edition's 24-bit shades of the game's colours, for the palette entries they use.
constexpr std::array<console_state::PaletteEntry, 4> gameShades = {{
    {0, colourOf(sequences::blackShade)},
    {2, colourOf(sequences::darkGreenShade)},
    {4, colourOf(sequences::darkRedShade)},
    {6, colourOf(sequences::darkYellowShade)},
}};

// The window's title while the last screen waits for the key that closes it.
constexpr std::string_view heldWindowTitle = "Kestrava – aby zamknąć okno, naciśnij dowolny klawisz";

// Started by double-click, the game is its console's only process, and the window closes with it. A
// console the player does not see as a window of its own (a terminal wine draws it on) stays.
bool windowClosesWithGame() {
    std::array<DWORD, 2> processes{};
    const HWND window = GetConsoleWindow();
    return GetConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size())) == 1 &&
           window != nullptr && IsWindowVisible(window);
}

// What "cls" does: blanks in the window's colours everywhere, the cursor at the top left.
void blankWindow(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) {
        return;
    }
    const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD filled = 0;
    FillConsoleOutputCharacterW(output, L' ', cells, COORD{0, 0}, &filled);
    FillConsoleOutputAttribute(output, info.wAttributes, cells, COORD{0, 0}, &filled);
    SetConsoleCursorPosition(output, COORD{0, 0});
}

// Each line of `text` cut to the columns left on its row, for a console with wrapping off: the rest of
// a long row would otherwise pile up in its last column.
std::wstring cutToRows(std::wstring_view text, SHORT cursorColumn, SHORT columns) {
    std::wstring cut;
    auto left = static_cast<std::size_t>(std::max(columns - cursorColumn, 0));
    for (const wchar_t unit : text) {
        if (unit == L'\n') {
            cut += unit;
            left = static_cast<std::size_t>(columns);
        } else if (left > 0) {
            cut += unit;
            --left;
        }
    }
    return cut;
}

} // namespace

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output, TerminalMode mode, double pauseScale)
    : ConsoleCore(mode, pauseScale), input_(input), output_(output) {
    console_state::take(input, mode.keyWaits, output, mode.escapeSequences);
    if (mode.escapeSequences) {
        const console_state::OutputLock lock;
        console_state::widenTo(output, bannerColumns);
        sequences_ = mode.colours && console_state::takeTerminalSequences(output, sequences::resetColours);
    }
}

WindowsConsole::~WindowsConsole() {
    console_state::giveBack();
}

void WindowsConsole::write(std::string_view text) {
    const console_state::OutputLock lock;
    if (lock.consoleGivenBack()) {
        return;
    }
    if (!mode().escapeSequences) {
        writeToFile(output_, text);
        return;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (rowsCut_ && GetConsoleScreenBufferInfo(output_, &info)) {
        writeToConsole(output_, cutToRows(toWide(text), info.dwCursorPosition.X, info.dwSize.X));
    } else {
        writeToConsole(output_, toWide(text));
    }
}

void WindowsConsole::echo(std::string_view text) {
    if (mode().escapeSequences && !text.empty()) {
        write(text);
    }
}

void WindowsConsole::clearWindow() {
    if (sequences_) {
        write(sequences::clearWindow); // erases in the 24-bit background in force
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        blankWindow(output_);
    }
}

std::optional<std::string> WindowsConsole::readPress() {
    // One event at a time: whatever follows the press stays in the console's input buffer, typed ahead.
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!ReadConsoleInputW(input_, &record, 1, &count) || count == 0) {
            return std::nullopt;
        }
        if (record.EventType != KEY_EVENT) {
            continue;
        }
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        if (auto bytes = keys_.press({key.bKeyDown != FALSE, key.wVirtualKeyCode,
                                      static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState})) {
            return bytes;
        }
    }
}

Instant WindowsConsole::now() {
    return HighResolutionTimer::now();
}

Keyboard::Typing WindowsConsole::awaitTyping(Instant deadline, TypedKeys& keys) {
    for (;;) {
        if (deadline != noDeadline) {
            const Instant left = std::max<Instant>(deadline - now(), 0);
            const auto milliseconds =
                static_cast<DWORD>(std::min<Instant>((left + 999'999) / 1'000'000, INFINITE - 1));
            if (WaitForSingleObject(input_, milliseconds) == WAIT_TIMEOUT) {
                return Typing::none;
            }
        }
        const auto press = readPress();
        if (!press) {
            return Typing::gone;
        }
        std::optional<std::string> key = press;
        if (!keyWaiting_) {
            if (auto answer = ctrlZLine_.take(*press, keys.lineTyped().empty())) {
                echo(answer->echo);
                key = std::move(answer->handOn);
            }
        }
        if (key) {
            keys.arrive(*key, now(), true); // a press is always a whole key
            return Typing::came;
        }
    }
}

void WindowsConsole::echo(const LineEditor::Step& step) {
    echo(step.echo);
}

bool WindowsConsole::sleepUntil(Instant deadline) {
    return timer_.sleepUntil(deadline);
}

std::size_t WindowsConsole::readWhole(char* buffer, std::size_t size) {
    DWORD count = 0;
    if (!ReadFile(input_, buffer, static_cast<DWORD>(size), &count, nullptr)) {
        return 0; // a broken pipe: the end of input
    }
    return count;
}

void WindowsConsole::keyWait(bool begins) {
    keyWaiting_ = begins;
}

void WindowsConsole::setTextColour(ColourAttribute attribute) {
    if (!mode().colours) {
        return;
    }
    if (sequences_) {
        write(sequences::colourOf(attribute, ColourDepth::trueColour));
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        console_state::setTextAttribute(output_, attribute);
    }
}

void WindowsConsole::setWindowTitle(std::string_view title) {
    // Not on a redirected output: a console under wine would still write the title to the terminal.
    if (!mode().escapeSequences) {
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        console_state::setTitle(toWide(title));
    }
}

void WindowsConsole::applyWindowColours() {
    if (!mode().colours) {
        return;
    }
    {
        const console_state::OutputLock lock;
        if (lock.consoleGivenBack()) {
            return;
        }
        console_state::setPaletteEntries(output_, gameShades);
        console_state::fillWindowAttribute(output_, baseColour);
        console_state::setTextAttribute(output_, baseColour);
    }
    if (sequences_) {
        write(sequences::colourOf(baseColour, ColourDepth::trueColour));
    }
}

void WindowsConsole::setLongRowsCut(bool cut) {
    if (!mode().escapeSequences) {
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        console_state::setWrapping(output_, !cut);
        rowsCut_ = cut;
    }
}

void WindowsConsole::startMusic(std::string_view fileName) {
    startBackgroundMusic(fileName);
}

void WindowsConsole::leaveLastScreen() {
    // Only where the window would close with the game: the last screen stays until a key, and a key
    // pressed before it does not count.
    if (mode().keyWaits && mode().escapeSequences && windowClosesWithGame()) {
        FlushConsoleInputBuffer(input_);
        setWindowTitle(heldWindowTitle);
        readPress();
    }
}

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
