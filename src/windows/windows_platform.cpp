// Console output as UTF-16 through the console's own calls, so Polish letters show whatever the code
// page; keys read as console events, one at a time; plain UTF-8 elsewhere.
#include "windows/windows_platform.hpp"

#include "console/terminal_sequences.hpp"
#include "platform_kit/music.hpp"
#include "windows/change_record.hpp"
#include "windows/console_output.hpp"
#include "windows/console_window.hpp"
#include "windows/wide_text.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrava {
namespace {

// Wide enough for the title banner's 145 columns with the cursor still on its row after them.
constexpr SHORT bannerColumns = 146;

bool isConsole(HANDLE handle) {
    DWORD consoleMode = 0;
    return GetConsoleMode(handle, &consoleMode) != 0;
}

} // namespace

WindowsPlatform::WindowsPlatform(HANDLE input, HANDLE output)
    : input_(input), standardOutput_(output), output_(output), inputIsConsole_(isConsole(input)),
      outputIsConsole_(isConsole(output)) {}

WindowsPlatform::~WindowsPlatform() {
    change_record::giveBack();
}

Platform::Surroundings WindowsPlatform::surroundings() {
    // TERM names a terminal, which the Windows console is not; NO_COLOR is honoured as everywhere.
    return {.outputIsScreen = outputIsConsole_,
            .inputIsKeyboard = inputIsConsole_,
            .keyEvents = true,
            .ctrlZEndsText = true,
            .noColor = std::getenv("NO_COLOR")};
}

void WindowsPlatform::take(const TerminalMode& mode) {
    change_record::take(input_, mode.keyWaits);
    if (mode.escapeSequences) {
        // The game plays on a buffer of its own from the start, as a full-screen program does: the
        // player's stays behind it as it was, scrollback included, whatever the game's screens do.
        const change_record::OutputLock lock;
        output_ = change_record::takeOwnBuffer(standardOutput_);
        change_record::widenTo(output_, bannerColumns);
        sequences_ = mode.colours && change_record::takeTerminalSequences(output_, sequences::resetColours);
    }
}

void WindowsPlatform::write(std::string_view bytes, ColourAttribute /*colour*/, bool rowsCut) {
    const change_record::OutputLock lock;
    if (lock.consoleGivenBack()) {
        return;
    }
    if (!outputIsConsole_) {
        writeToFile(output_, bytes);
        return;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (rowsCut && GetConsoleScreenBufferInfo(output_, &info)) {
        writeToConsole(output_, cutToRows(toWide(bytes), info.dwCursorPosition.X, info.dwSize.X));
    } else {
        writeToConsole(output_, toWide(bytes));
    }
}

void WindowsPlatform::clear() {
    if (sequences_) {
        write(sequences::clearWindow, baseColour, false); // erases in the 24-bit background in force
        return;
    }
    const change_record::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        blankWindow(output_);
    }
}

std::optional<std::string> WindowsPlatform::readPress() {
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

Instant WindowsPlatform::now() {
    return HighResolutionTimer::now();
}

Platform::Woken WindowsPlatform::awaitTyping(Instant deadline, Awaited /*awaited*/) {
    if (deadline != noDeadline) {
        const auto milliseconds =
            static_cast<DWORD>(std::min<Instant>(millisecondsUntil(deadline, now()), INFINITE - 1));
        if (WaitForSingleObject(input_, milliseconds) == WAIT_TIMEOUT) {
            return {Woken::Why::deadline};
        }
    }
    auto press = readPress();
    if (!press) {
        return {Woken::Why::gone};
    }
    return {Woken::Why::typing, std::move(*press), now(), true}; // a press is always a whole key
}

Platform::Woken WindowsPlatform::sleepUntil(Instant deadline) {
    return {timer_.sleepUntil(deadline) ? Woken::Why::deadline : Woken::Why::early};
}

std::size_t WindowsPlatform::readWhole(char* buffer, std::size_t size) {
    DWORD count = 0;
    if (!ReadFile(input_, buffer, static_cast<DWORD>(size), &count, nullptr)) {
        return 0; // a broken pipe: the end of input
    }
    return count;
}

void WindowsPlatform::setColour(ColourAttribute colour) {
    if (sequences_) {
        write(sequences::colourOf(colour, ColourDepth::trueColour), colour, false);
        return;
    }
    const change_record::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        change_record::setTextAttribute(output_, colour);
    }
}

void WindowsPlatform::setTitle(std::string_view title) {
    const change_record::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        change_record::setTitle(toWide(title));
    }
}

void WindowsPlatform::takeWindow(bool coloured) {
    if (!coloured) {
        return;
    }
    {
        const change_record::OutputLock lock;
        if (lock.consoleGivenBack()) {
            return;
        }
        change_record::setPaletteEntries(output_, gameShades);
        change_record::fillWindowAttribute(output_, baseColour);
        change_record::setTextAttribute(output_, baseColour);
    }
    if (sequences_) {
        write(sequences::colourOf(baseColour, ColourDepth::trueColour), baseColour, false);
    }
}

void WindowsPlatform::cutLongRows(bool cut) {
    const change_record::OutputLock lock;
    if (!lock.consoleGivenBack()) {
        change_record::setWrapping(output_, !cut);
    }
}

void WindowsPlatform::startMusic(std::string_view fileName) {
    startBackgroundMusic(fileName);
}

void WindowsPlatform::leaveLastScreen(std::string_view farewell) {
    // Where the window would close with the game, the last screen stays until a key, and a key pressed
    // before it does not count; it closes with the game's buffer still shown.
    if (inputIsConsole_ && outputIsConsole_ && windowClosesWithGame()) {
        FlushConsoleInputBuffer(input_);
        setTitle(heldWindowTitle);
        readPress();
        return;
    }
    // Elsewhere the player's console comes back with the last two screens' text after its earlier lines,
    // in its own colours, so the farewell stays in its history as on a terminal.
    if (output_ != standardOutput_ && !farewell.empty()) {
        change_record::giveBack();
        writeToHandle(standardOutput_, farewell);
    }
}

} // namespace kestrava
