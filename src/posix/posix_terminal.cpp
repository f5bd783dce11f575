// Terminal output written straight to the descriptor, so nothing is ever held back; on a terminal the
// game keeps a model of its screen to draw it again, reads keys itself and edits typed lines itself.
#include "posix/posix_terminal.hpp"

#include "console/console_palette.hpp"
#include "console/music.hpp"
#include "console/output_lost.hpp"
#include "console/terminal_sequences.hpp"
#include "posix/descriptor_io.hpp"
#include "posix/music_file.hpp"
#include "posix/repaint_wake_up.hpp"
#include "posix/signal_keys.hpp"
#include "posix/terminal_changes.hpp"
#include "posix/terminal_modes.hpp"
#include "posix/terminal_signals.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace kestrava {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::size_t keyboardReadSize = 4096;

timespec timespecOf(Instant instant) {
    return {static_cast<std::time_t>(instant / nanosecondsPerSecond),
            static_cast<long>(instant % nanosecondsPerSecond)};
}

// 0 when the terminal does not say.
std::size_t windowColumns() {
    winsize size{};
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

} // namespace

PosixTerminal::PosixTerminal(TerminalMode mode, ColourDepth depth, double pauseScale)
    : ConsoleCore(mode, pauseScale), depth_(depth), characters_(LocaleCharacters::forEnvironment()),
      timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    const bool modesFound = mode.keyWaits && terminal_modes::find(!signal_keys::takenByTheGame());
    const int terminal = modesFound ? STDIN_FILENO : ::isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : -1;
    terminal_signals::install(terminal, mode.escapeSequences);
    if (mode.lineEditing) {
        change(Change::keyMode); // from now to the end
    }
}

PosixTerminal::~PosixTerminal() {
    terminal_changes::giveBack(true);
    if (timer_ >= 0) {
        ::close(timer_);
    }
}

void PosixTerminal::change(Change what, std::string_view again, std::string_view now) {
    terminal_signals::awaitForeground();
    terminal_changes::make(what, again, now);
}

void PosixTerminal::output(std::string_view bytes) {
    terminal_signals::awaitForeground();
    if (!writeAll(STDOUT_FILENO, characters_ ? characters_->toLocale(bytes) : bytes)) {
        outputFailed(errno);
    }
}

void PosixTerminal::outputFailed(int error) {
    if (error == EIO && mode().keyWaits) {
        keyboardGone_ = true;
        return;
    }
    throw OutputLost{error};
}

void PosixTerminal::write(std::string_view text) {
    if (mode().escapeSequences) {
        screen_.write(text);
    }
    output(text);
}

void PosixTerminal::clearWindow() {
    screen_.clear();
    output(sequences::clearWindow);
}

void PosixTerminal::keyWait(bool begins) {
    // Key mode before the prompt where the game does not keep it throughout: a key pressed as the prompt
    // appears is not echoed.
    if (!mode().lineEditing) {
        if (begins) {
            change(Change::keyMode);
        } else {
            terminal_signals::awaitForeground();
            terminal_changes::undo(Change::keyMode);
        }
    }
}

void PosixTerminal::showCursor(bool shown) {
    if (terminal_changes::isMade(Change::ownScreen) && cursorShown_ != shown) {
        cursorShown_ = shown;
        change(Change::cursor, shown ? sequences::showCursor : sequences::hideCursor);
    }
}

Instant PosixTerminal::now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Instant{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

PosixTerminal::Woke PosixTerminal::wait(Instant deadline, bool typing) {
    terminal_signals::awaitForeground();
    // The timer rings at the deadline itself: a poll's own time limit may run late by a thousandth of
    // its length, 3 ms on a 3 s pause.
    const itimerspec ring{{0, 0}, timespecOf(deadline)};
    const bool timed = deadline != noDeadline && timer_ >= 0 &&
                       ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &ring, nullptr) == 0;
    pollfd watched[3] = {{repaint::wakeUp(), POLLIN, 0},
                         {timed ? timer_ : -1, POLLIN, 0},
                         {typing && !keyboardGone_ ? STDIN_FILENO : -1, POLLIN, 0}};
    int limit = -1;                         // none but the timer's
    if (deadline != noDeadline && !timed) { // no timer to be had: the poll's own limit, rounded up
        limit = static_cast<int>(std::max<Instant>(0, (deadline - now() + 999'999) / 1'000'000));
    }
    const int ready = ::poll(watched, 3, limit);
    if (ready < 0 && errno != EINTR) { // nothing can be watched any more: no keyboard, a plain sleep
        keyboardGone_ = true;
        const timespec end = timespecOf(deadline);
        while (deadline != noDeadline &&
               clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) {
        }
        return deadline != noDeadline ? Woke::deadline : Woke::keyboardGone;
    }
    if (ready < 0 || watched[0].revents != 0) { // a signal or a repaint request
        repaintIfAsked();
        return Woke::early;
    }
    if (watched[2].revents != 0) {
        // Where the terminal's line mode reads the lines, a key wait takes no byte past its key.
        std::string bytes(mode().lineEditing ? keyboardReadSize : 1, '\0');
        bytes.resize(readSome(STDIN_FILENO, bytes.data(), bytes.size()));
        if (bytes.empty()) {
            keyboardGone_ = true;
            return Woke::keyboardGone;
        }
        signal_keys::raiseTyped(bytes);
        if (characters_) {
            bytes = characters_->fromLocale(bytes);
        }
        if (bytes.empty()) {
            return Woke::early; // a letter's start, its rest still to come
        }
        typedKeys().arrive(bytes, now());
        return Woke::typing;
    }
    if (watched[1].revents != 0) {
        std::uint64_t rings = 0;
        (void)!::read(timer_, &rings, sizeof rings);
        return Woke::deadline;
    }
    return now() >= deadline ? Woke::deadline : Woke::early;
}

Keyboard::Typing PosixTerminal::awaitTyping(Instant deadline, TypedKeys&) {
    for (;;) {
        if (keyboardGone_) {
            return Typing::gone;
        }
        switch (wait(deadline, true)) {
        case Woke::typing:
            return Typing::came;
        case Woke::deadline:
            return Typing::none;
        case Woke::keyboardGone:
            return Typing::gone;
        case Woke::early:
            break;
        }
    }
}

bool PosixTerminal::sleepUntil(Instant deadline) {
    // Where the game reads keys itself, typing that comes meanwhile is taken with the time it came.
    return wait(deadline, mode().lineEditing) == Woke::deadline;
}

void PosixTerminal::echo(const LineEditor::Step& step) {
    output(step.echo);
    if (step.line) {
        screen_.write(step.shownLine);
    }
}

LineEditor::Placement PosixTerminal::linePlacement() {
    const std::size_t columns = windowColumns();
    return {columns, screen_.cursorColumn(columns)};
}

std::size_t PosixTerminal::readWhole(char* buffer, std::size_t size) {
    // The terminal's own line mode, a pipe or a file.
    const auto readTyped = [](char* into, std::size_t most) { return readSome(STDIN_FILENO, into, most); };
    return characters_ ? characters_->readConverted(buffer, size, readTyped) : readTyped(buffer, size);
}

void PosixTerminal::setTextColour(ColourAttribute attribute) {
    if (mode().colours) {
        screen_.setColour(attribute);
        change(Change::colour, sequences::colourOf(attribute, depth_));
    }
}

void PosixTerminal::repaintIfAsked() {
    if (!repaint::takeRequest()) {
        return;
    }
    // Drawn with the cursor hidden, so it does not flicker across the window.
    std::string bytes(sequences::hideCursor);
    bytes += screen_.repaint(mode().colours ? std::optional{depth_} : std::nullopt, typedKeys().redrawLine());
    if (cursorShown_) {
        bytes += sequences::showCursor;
    }
    output(bytes);
}

void PosixTerminal::setWindowTitle(std::string_view title) {
    if (mode().escapeSequences) {
        const std::string titled = sequences::windowTitle(title);
        // The shell's title is pushed once, and popped when the terminal is given back.
        change(Change::title, std::string(sequences::pushTitle) + titled,
               terminal_changes::isMade(Change::title) ? titled : std::string_view{});
    }
}

void PosixTerminal::applyWindowColours() {
    if (!mode().escapeSequences) {
        return;
    }
    // The game's own screen with the cursor hidden; the shell's screen waits behind it. The screen's
    // colours, cursor and long rows are the game's from now on: given back once the shell's screen is
    // back, the last taken first (long rows, cursor, colours).
    change(Change::ownScreen, sequences::ownScreen);
    terminal_changes::takeOver(Change::colour);
    change(Change::cursor, sequences::hideCursor);
    terminal_changes::takeOver(Change::longRows);
    cursorShown_ = false;
    if (mode().colours && console_palette::isLinuxConsole(std::getenv("TERM"))) {
        change(Change::palette, console_palette::gameShades());
    }
    if (mode().colours) {
        setTextColour(baseColour);
        // The erase takes the new background, so the whole window turns yellow.
        output(sequences::clearWindow);
    }
}

void PosixTerminal::setLongRowsCut(bool cut) {
    if (mode().escapeSequences) {
        screen_.setLongRowsCut(cut);
        change(Change::longRows, cut ? sequences::cutLongRows : sequences::wrapLongRows);
    }
}

void PosixTerminal::startMusic(std::string_view fileName) {
    startBackgroundMusic(findMusicFile(fileName));
}

void PosixTerminal::leaveLastScreen() {
    if (mode().escapeSequences) {
        terminal_changes::giveBack(true);
        output(screen_.farewell());
    }
}

} // namespace kestrava
