// Terminal output written straight to the descriptor, so nothing is ever held back; each change to the
// terminal recorded, to be given back on every way out.
#include "posix/posix_platform.hpp"

#include "console/console_palette.hpp"
#include "console/output_lost.hpp"
#include "console/terminal_sequences.hpp"
#include "platform_kit/music.hpp"
#include "posix/descriptor_io.hpp"
#include "posix/music_file.hpp"
#include "posix/signal_keys.hpp"
#include "posix/terminal_modes.hpp"
#include "posix/terminal_signals.hpp"
#include "posix/terminfo_colours.hpp"

#include <cerrno>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrava {
namespace {

constexpr std::size_t keyboardReadSize = 4096;

} // namespace

PosixPlatform::~PosixPlatform() {
    change_record::giveBack(true);
}

Platform::Surroundings PosixPlatform::surroundings() {
    const bool screen = ::isatty(STDOUT_FILENO) == 1;
    const char* term = std::getenv("TERM");
    return {.outputIsScreen = screen,
            .inputIsKeyboard = ::isatty(STDIN_FILENO) == 1,
            .term = term,
            .colorTerm = std::getenv("COLORTERM"),
            .noColor = std::getenv("NO_COLOR"),
            .terminfoColours = screen ? terminfoColours(term) : std::nullopt};
}

void PosixPlatform::take(const TerminalMode& mode) {
    depth_ = mode.depth;
    keysThroughout_ = mode.lineEditing;
    keyboard_ = mode.keyWaits;
    characters_ = LocaleCharacters::forEnvironment();
    const bool modesFound = mode.keyWaits && terminal_modes::find(!signal_keys::takenByTheGame());
    const int terminal = modesFound ? STDIN_FILENO : ::isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : -1;
    terminal_signals::install(terminal, mode.escapeSequences);
}

void PosixPlatform::change(Change what, std::string_view again, std::string_view now) {
    terminal_signals::awaitForeground();
    change_record::make(what, again, now);
}

void PosixPlatform::output(std::string_view bytes) {
    terminal_signals::awaitForeground();
    if (!writeAll(STDOUT_FILENO, characters_ ? characters_->toLocale(bytes) : bytes)) {
        outputFailed(errno);
    }
}

void PosixPlatform::outputFailed(int error) {
    if (error != EIO || !keyboard_) {
        throw OutputLost{error};
    }
}

void PosixPlatform::write(std::string_view bytes, ColourAttribute /*colour*/, bool /*rowsCut*/) {
    output(bytes); // the terminal colours and cuts its rows itself
}

void PosixPlatform::clear() {
    output(sequences::clearWindow);
}

void PosixPlatform::setColour(ColourAttribute colour) {
    change(Change::colour, sequences::colourOf(colour, depth_));
}

void PosixPlatform::setTitle(std::string_view title) {
    const std::string titled = sequences::windowTitle(title);
    // The shell's title is pushed once, and popped when the terminal is given back.
    change(Change::title, std::string(sequences::pushTitle) + titled,
           change_record::isMade(Change::title) ? titled : std::string_view{});
}

void PosixPlatform::takeWindow(bool coloured) {
    // The game's own screen with the cursor hidden; the shell's screen waits behind it. The screen's
    // colours, cursor and long rows are the game's from now on: given back once the shell's screen is
    // back, the last taken first (long rows, cursor, colours).
    change(Change::ownScreen, sequences::ownScreen);
    change_record::takeOver(Change::colour);
    change(Change::cursor, sequences::hideCursor);
    change_record::takeOver(Change::longRows);
    if (coloured) {
        if (console_palette::isLinuxConsole(std::getenv("TERM"))) {
            change(Change::palette, console_palette::gameShades());
        }
        setColour(baseColour);
        // The erase takes the new background, so the whole window turns yellow.
        output(sequences::clearWindow);
    }
}

void PosixPlatform::cutLongRows(bool cut) {
    change(Change::longRows, cut ? sequences::cutLongRows : sequences::wrapLongRows);
}

void PosixPlatform::keyMode(bool on) {
    if (on) {
        change(Change::keyMode);
    } else {
        terminal_signals::awaitForeground();
        change_record::undo(Change::keyMode);
    }
}

void PosixPlatform::showCursor(bool shown) {
    change(Change::cursor, shown ? sequences::showCursor : sequences::hideCursor);
}

std::optional<std::size_t> PosixPlatform::windowColumns() {
    winsize size{};
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

Instant PosixPlatform::now() {
    return monotonicNow();
}

Platform::Woken PosixPlatform::awaitTyping(Instant deadline, Awaited /*awaited*/) {
    if (wait_.keyboardGone()) {
        return {Woken::Why::gone};
    }
    terminal_signals::awaitForeground();
    // Where the terminal's line mode reads the lines, a key wait takes no byte past its key.
    return awaitTyped(deadline, true, keysThroughout_ ? keyboardReadSize : 1);
}

Platform::Woken PosixPlatform::sleepUntil(Instant deadline) {
    terminal_signals::awaitForeground();
    // Where the game reads keys itself, typing that comes meanwhile is taken with the time it came.
    Woken woken = awaitTyped(deadline, keysThroughout_, keyboardReadSize);
    if (woken.why == Woken::Why::gone) {
        woken.why = Woken::Why::early; // the keys' next wait learns it
    }
    return woken;
}

Platform::Woken PosixPlatform::awaitTyped(Instant deadline, bool typing, std::size_t readSize) {
    const Instant letterDue = characters_ && typing ? characters_->letterDue() : noDeadline;
    if (letterDue >= deadline) {
        return typedFromLocale(wait_.until(deadline, typing, readSize));
    }
    Woken woken = wait_.until(letterDue, typing, readSize);
    if (woken.why != Woken::Why::deadline) {
        return typedFromLocale(std::move(woken));
    }
    // The rest of a typed letter never came: what was typed after its start is the player's.
    const Instant now = monotonicNow();
    woken = {Woken::Why::typing, characters_->giveUpLetter(now), now};
    if (woken.typed.empty()) {
        woken.why = Woken::Why::early;
    }
    return woken;
}

Platform::Woken PosixPlatform::typedFromLocale(Woken woken) {
    if (woken.why != Woken::Why::typing) {
        return woken;
    }
    signal_keys::raiseTyped(woken.typed);
    if (characters_) {
        woken.typed = characters_->fromLocale(woken.typed, woken.at);
    }
    if (woken.typed.empty()) {
        woken.why = Woken::Why::early; // a letter's start, its rest still to come
    }
    return woken;
}

std::size_t PosixPlatform::readWhole(char* buffer, std::size_t size) {
    // The terminal's own line mode, a pipe or a file.
    const auto readTyped = [](char* into, std::size_t most) { return readSome(STDIN_FILENO, into, most); };
    return characters_ ? characters_->readConverted(buffer, size, readTyped) : readTyped(buffer, size);
}

void PosixPlatform::startMusic(std::string_view fileName) {
    startBackgroundMusic(findMusicFile(fileName));
}

void PosixPlatform::leaveLastScreen(std::string_view farewell) {
    if (!farewell.empty()) {
        change_record::giveBack(true);
        output(farewell);
    }
}

} // namespace kestrava
