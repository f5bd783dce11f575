// Console output as UTF-16 through the console's own calls, so Polish letters show whatever the code
// page; keys read as console events and edited by the game's line editor; plain UTF-8 elsewhere.
#include "console/windows/windows_console.hpp"

#include "console/music.hpp"
#include "console/plain_text.hpp"
#include "console/platform_console.hpp"
#include "console/windows/console_state.hpp"
#include "console/windows/wide_text.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kestrava {
namespace {

constexpr DWORD longestConsoleWrite = 8192; // characters per call: older consoles refuse larger writes

void writeToConsole(HANDLE output, std::string_view text) {
    const std::wstring wide = toWide(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, longestConsoleWrite));
        DWORD written = 0;
        if (!WriteConsoleW(output, wide.data() + done, chunk, &written, nullptr) || written == 0) {
            return;
        }
        done += written;
    }
}

void writeToFile(HANDLE output, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), MAXDWORD));
        if (!WriteFile(output, text.data(), chunk, &written, nullptr) || written == 0) {
            return;
        }
        text.remove_prefix(written);
    }
}

// What "cls" does: blanks in the window's colours everywhere, the cursor at the top left.
void clearWindow(HANDLE output) {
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

} // namespace

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output, TerminalMode mode, double pauseScale)
    : input_(input), output_(output), mode_(mode), pauses_(pauseScale) {
    console_state::take(input, mode.keyWaits, output, mode.escapeSequences);
}

WindowsConsole::~WindowsConsole() {
    console_state::giveBack();
}

void WindowsConsole::write(std::string_view text) {
    const console_state::OutputLock lock;
    if (lock.consoleGivenBack()) {
        return;
    }
    if (mode_.escapeSequences) {
        writeToConsole(output_, text);
    } else {
        writeToFile(output_, text);
    }
}

void WindowsConsole::echo(std::string_view text) {
    if (mode_.escapeSequences && !text.empty()) {
        write(text);
    }
}

void WindowsConsole::clearScreen() {
    if (!mode_.escapeSequences) {
        write(formFeed);
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        clearWindow(output_);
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

bool WindowsConsole::waitForKey() {
    pauses_.breakOff();
    write(keyPrompt);
    if (mode_.keyWaits && !readPress()) {
        return false; // the console is gone
    }
    write("\n");
    return true;
}

void WindowsConsole::pauseFor(std::uint32_t milliseconds) {
    const std::int64_t end = pauses_.deadlineOf(milliseconds, HighResolutionTimer::now());
    if (end != 0) {
        timer_.sleepUntil(end);
    }
}

void WindowsConsole::setTextColour(ColourAttribute attribute) {
    if (!mode_.colours) {
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        SetConsoleTextAttribute(output_, attribute);
    }
}

std::optional<std::string> WindowsConsole::readInput() {
    pauses_.breakOff();
    if (!mode_.keyWaits) {
        std::array<char, 4096> buffer{};
        DWORD count = 0;
        if (!ReadFile(input_, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) ||
            count == 0) {
            return std::nullopt; // end of input
        }
        return std::string(buffer.data(), count);
    }
    for (;;) {
        const auto press = readPress();
        if (!press) {
            return std::nullopt;
        }
        LineEditor::Step step = lineEditor_.edit(*press, true); // a press is always a whole key
        echo(step.echo);
        if (step.inputEnded) {
            return std::nullopt;
        }
        if (step.line) {
            return step.line;
        }
    }
}

void WindowsConsole::setWindowTitle(std::string_view title) {
    // Not on a redirected output: a console under wine would still write the title to the terminal.
    if (!mode_.escapeSequences) {
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        SetConsoleTitleW(toWide(title).c_str());
    }
}

void WindowsConsole::applyWindowColours() {
    if (!mode_.colours) {
        return;
    }
    const console_state::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        SetConsoleTextAttribute(output_, baseColour);
        console_state::fillWindowAttribute(output_, baseColour);
        console_state::noteWindowColoured();
    }
}

void WindowsConsole::startMusic(std::string_view fileName) {
    startBackgroundMusic(fileName);
}

std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD consoleMode = 0;
    const bool outputIsConsole = GetConsoleMode(output, &consoleMode) != 0;
    const bool inputIsConsole = GetConsoleMode(input, &consoleMode) != 0;
    // TERM names a terminal, which the Windows console is not; NO_COLOR is honoured as everywhere.
    const TerminalMode mode =
        decideTerminalMode(outputIsConsole, inputIsConsole, nullptr, std::getenv("NO_COLOR"));
    return std::make_unique<WindowsConsole>(input, output, mode, pauseScale);
}

} // namespace kestrava
