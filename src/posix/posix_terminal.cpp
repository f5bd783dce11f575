// Terminal output written straight to the descriptor, so nothing is ever held back; on a terminal the
// game keeps a model of its screen to draw it again, reads keys itself and edits typed lines itself.
#include "posix/posix_terminal.hpp"

#include "console/music.hpp"
#include "console/terminal_sequences.hpp"
#include "posix/descriptor_io.hpp"
#include "posix/monotonic_wait.hpp"
#include "posix/music_file.hpp"
#include "posix/repaint_wake_up.hpp"
#include "posix/terminal_changes.hpp"
#include "posix/terminal_modes.hpp"
#include "posix/terminal_signals.hpp"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrava {
namespace {

constexpr std::size_t keyboardReadSize = 4096;

// 0 when the terminal does not say.
std::size_t windowColumns() {
    winsize size{};
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

} // namespace

PosixTerminal::PosixTerminal(TerminalMode mode, ColourDepth depth, double pauseScale)
    : ConsoleCore(mode, pauseScale), depth_(depth) {
    const bool modesFound = mode.keyWaits && terminal_modes::find();
    const int terminal = modesFound ? STDIN_FILENO : ::isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : -1;
    terminal_signals::install(terminal, mode.escapeSequences);
    if (mode.lineEditing) {
        change(Change::keyMode); // from now to the end
    }
}

PosixTerminal::~PosixTerminal() {
    terminal_changes::giveBack(true);
}

void PosixTerminal::change(Change what, std::string_view again, std::string_view now) {
    terminal_signals::awaitForeground();
    terminal_changes::make(what, again, now);
}

void PosixTerminal::output(std::string_view bytes) {
    terminal_signals::awaitForeground();
    writeAll(STDOUT_FILENO, bytes);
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
    return monotonicNow();
}

PosixTerminal::Woke PosixTerminal::wait(Instant deadline, bool typing) {
    terminal_signals::awaitForeground();
    pollfd watched[2] = {{repaint::wakeUp(), POLLIN, 0},
                         {typing && !keyboardGone_ ? STDIN_FILENO : -1, POLLIN, 0}};
    const int ready = deadlineWait_.poll(watched, 2, deadline);
    if (ready < 0 && errno != EINTR) { // nothing can be watched any more: no keyboard, a plain sleep
        keyboardGone_ = true;
        while (deadline != noDeadline && !kestrava::sleepUntil(deadline)) {
        }
        return deadline != noDeadline ? Woke::deadline : Woke::keyboardGone;
    }
    if (ready < 0 || watched[0].revents != 0) { // a signal or a repaint request
        repaintIfAsked();
        return Woke::early;
    }
    if (watched[1].revents != 0) {
        // Where the terminal's line mode reads the lines, a key wait takes no byte past its key.
        std::string bytes(mode().lineEditing ? keyboardReadSize : 1, '\0');
        bytes.resize(readSome(STDIN_FILENO, bytes.data(), bytes.size()));
        if (bytes.empty()) {
            keyboardGone_ = true;
            return Woke::keyboardGone;
        }
        typedKeys().arrive(bytes, now());
        return Woke::typing;
    }
    return ready == 0 ? Woke::deadline : Woke::early;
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
    return readSome(STDIN_FILENO, buffer, size); // the terminal's own line mode, a pipe or a file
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
        writeAll(STDOUT_FILENO, screen_.farewell());
    }
}

} // namespace kestrava
