// Terminal output written straight to the descriptor, so nothing is ever held back; on a terminal the
// game keeps a model of its screen to draw it again, reads keys itself and edits typed lines itself.
#include "console/posix/posix_terminal.hpp"

#include "console/key_decoder.hpp"
#include "console/music.hpp"
#include "console/plain_text.hpp"
#include "console/posix/descriptor_io.hpp"
#include "console/posix/music_file.hpp"
#include "console/posix/terminal_state.hpp"
#include "console/terminal_sequences.hpp"

#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrava {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::size_t keyboardReadSize = 4096;

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

// 0 when the terminal does not say.
std::size_t windowColumns() {
    winsize size{};
    return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

} // namespace

PosixTerminal::PosixTerminal(TerminalMode mode, ColourDepth depth, double pauseScale)
    : mode_(mode), depth_(depth), pauses_(pauseScale),
      // Where the terminal's line mode reads the lines, a key wait takes no byte past its key.
      keys_(STDIN_FILENO, mode.lineEditing ? keyboardReadSize : 1, terminal_state::repaintWakeUp(),
            [this] { repaintIfAsked(); }) {
    terminal_state::take({mode.keyWaits, mode.lineEditing, mode.escapeSequences});
}

PosixTerminal::~PosixTerminal() {
    terminal_state::giveBack();
}

void PosixTerminal::write(std::string_view text) {
    if (mode_.escapeSequences) {
        screen_.write(text);
    }
    writeAll(STDOUT_FILENO, text);
}

void PosixTerminal::clearScreen() {
    if (!mode_.escapeSequences) {
        writeAll(STDOUT_FILENO, formFeed);
        return;
    }
    screen_.clear();
    writeAll(STDOUT_FILENO, sequences::clearWindow);
}

void PosixTerminal::waitForKey() {
    pauses_.breakOff();
    if (!mode_.keyWaits) {
        write(keyPrompt);
        write("\n");
        return;
    }
    // Key mode before the prompt: a key pressed as the prompt appears is not echoed.
    if (!mode_.lineEditing) {
        terminal_state::enterKeyMode();
    }
    write(keyPrompt);
    terminal_state::setCursorShown(true);
    const bool pressed = keys_.takeKey();
    terminal_state::setCursorShown(false);
    if (!mode_.lineEditing) {
        terminal_state::leaveKeyMode();
    }
    if (!pressed) {
        throw InputEnded{}; // the terminal is gone; the game's end writes the last line end
    }
    write("\n");
}

void PosixTerminal::pauseFor(std::uint32_t milliseconds) {
    const std::int64_t end = pauses_.deadlineOf(milliseconds, monotonicNanoseconds());
    if (end == 0) {
        return;
    }
    // Sleeps to the absolute deadline, so a pause interrupted to draw the screen again keeps its length.
    pollfd wakeUp{terminal_state::repaintWakeUp(), POLLIN, 0};
    for (std::int64_t left = end - monotonicNanoseconds(); left > 0; left = end - monotonicNanoseconds()) {
        const timespec timeout{static_cast<std::time_t>(left / nanosecondsPerSecond),
                               static_cast<long>(left % nanosecondsPerSecond)};
        if (::ppoll(&wakeUp, 1, &timeout, nullptr) != 0) {
            repaintIfAsked();
        }
    }
}

void PosixTerminal::setTextColour(ColourAttribute attribute) {
    if (mode_.colours) {
        screen_.setColour(attribute);
        const char* sequence = sequences::colourOf(attribute, depth_);
        terminal_state::noteColour(sequence);
        writeAll(STDOUT_FILENO, sequence);
    }
}

std::optional<std::string> PosixTerminal::readInput() {
    pauses_.breakOff();
    if (mode_.lineEditing) {
        terminal_state::setCursorShown(true);
        auto line = readEditedLine();
        terminal_state::setCursorShown(false);
        return line;
    }
    // The terminal's own line mode, a pipe or a file: whatever one read gives.
    std::string buffer(keyboardReadSize, '\0');
    const std::size_t n = readSome(STDIN_FILENO, buffer.data(), buffer.size());
    if (n == 0) {
        return std::nullopt; // end of input, or the terminal is gone
    }
    buffer.resize(n);
    return buffer;
}

std::optional<std::string> PosixTerminal::readEditedLine() {
    placeTypedLine();
    bool complete = false;
    for (;;) {
        const LineEditor::Step step = editor_.edit(keys_.typed(), complete);
        keys_.drop(step.consumed);
        writeAll(STDOUT_FILENO, step.echo);
        if (step.line) {
            screen_.write(step.shownLine);
            return step.line;
        }
        if (step.inputEnded) {
            return std::nullopt;
        }
        // Nothing left means the player has not typed on; something left is a key cut off mid-way.
        const auto wait = keys_.waitForMore(keys_.typed().empty() ? -1 : restOfKeyMilliseconds);
        if (wait == KeyReader::Wait::terminalGone) {
            return std::nullopt;
        }
        complete = wait == KeyReader::Wait::nothingCame;
    }
}

void PosixTerminal::placeTypedLine() {
    const std::size_t columns = windowColumns();
    editor_.place({columns, screen_.cursorColumn(columns)});
}

void PosixTerminal::repaintIfAsked() {
    if (!terminal_state::takeRepaintRequest()) {
        return;
    }
    // Drawn with the cursor hidden, so it does not flicker across the window.
    std::string bytes(sequences::hideCursor);
    placeTypedLine();
    bytes += screen_.repaint(mode_.colours ? std::optional{depth_} : std::nullopt, editor_.shownLine());
    if (terminal_state::cursorShown()) {
        bytes += sequences::showCursor;
    }
    writeAll(STDOUT_FILENO, bytes);
}

void PosixTerminal::setWindowTitle(std::string_view title) {
    if (mode_.escapeSequences) {
        terminal_state::noteTitlePushed();
        writeAll(STDOUT_FILENO, std::string(sequences::pushTitle) + sequences::windowTitle(title));
    }
}

void PosixTerminal::applyWindowColours() {
    if (!mode_.escapeSequences) {
        return;
    }
    terminal_state::enterOwnScreen();
    if (mode_.colours) {
        screen_.setColour(baseColour);
        const char* sequence = sequences::colourOf(baseColour, depth_);
        terminal_state::noteColour(sequence);
        // The erase takes the new background, so the whole window turns yellow.
        writeAll(STDOUT_FILENO, std::string(sequence) + std::string(sequences::clearWindow));
    }
}

void PosixTerminal::setLongRowsCut(bool cut) {
    if (mode_.escapeSequences) {
        screen_.setLongRowsCut(cut);
        writeAll(STDOUT_FILENO, cut ? sequences::cutLongRows : sequences::wrapLongRows);
    }
}

void PosixTerminal::startMusic(std::string_view fileName) {
    startBackgroundMusic(findMusicFile(fileName));
}

void PosixTerminal::leaveLastScreen() {
    if (mode_.escapeSequences) {
        terminal_state::giveBack();
        writeAll(STDOUT_FILENO, screen_.farewell());
    }
}

} // namespace kestrava
