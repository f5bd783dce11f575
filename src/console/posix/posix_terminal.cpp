// Terminal output written straight to the descriptor, so nothing is ever held back;
// input read with the terminal's own line editing, single keys in key mode.
#include "console/posix/posix_terminal.hpp"

#include "console/music.hpp"
#include "console/plain_text.hpp"
#include "console/posix/descriptor_io.hpp"
#include "console/posix/key_reader.hpp"
#include "console/posix/music_file.hpp"
#include "console/posix/terminal_state.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <unistd.h>

namespace kestrava {
namespace {

constexpr std::string_view clearSequence = "\x1b[H\x1b[2J\x1b[3J"; // home, erase window, erase scrollback

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

} // namespace

PosixTerminal::PosixTerminal(TerminalMode mode, double pauseScale) : mode_(mode), pauses_(pauseScale) {
    terminal_state::take(mode.keyWaits, mode.colours);
}

PosixTerminal::~PosixTerminal() {
    terminal_state::giveBack();
}

void PosixTerminal::write(std::string_view text) {
    writeAll(STDOUT_FILENO, text);
}

void PosixTerminal::clearScreen() {
    writeAll(STDOUT_FILENO, mode_.escapeSequences ? clearSequence : formFeed);
}

void PosixTerminal::waitForKey() {
    pauses_.breakOff();
    if (!mode_.keyWaits) {
        writeAll(STDOUT_FILENO, keyPrompt);
        writeAll(STDOUT_FILENO, "\n");
        return;
    }
    // Key mode before the prompt: a key pressed as the prompt appears is not echoed.
    terminal_state::enterKeyMode();
    writeAll(STDOUT_FILENO, keyPrompt);
    const bool pressed = readOneKey(STDIN_FILENO);
    terminal_state::leaveKeyMode();
    if (!pressed) {
        throw InputEnded{}; // the terminal is gone; the game's end writes the last line end
    }
    writeAll(STDOUT_FILENO, "\n");
}

void PosixTerminal::pauseFor(std::uint32_t milliseconds) {
    const std::int64_t end = pauses_.deadlineOf(milliseconds, monotonicNanoseconds());
    if (end == 0) {
        return;
    }
    const timespec deadline{static_cast<std::time_t>(end / nanosecondsPerSecond),
                            static_cast<long>(end % nanosecondsPerSecond)};
    // An absolute deadline: a signal that interrupts the sleep leaves only the time that is left.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

void PosixTerminal::setTextColour(ColourAttribute attribute) {
    if (mode_.colours) {
        terminal_state::noteColour(attribute);
        writeAll(STDOUT_FILENO, terminal_state::colourSequence(attribute));
    }
}

std::optional<std::string> PosixTerminal::readInput() {
    pauses_.breakOff();
    std::array<char, 4096> buffer{};
    const std::size_t n = readSome(STDIN_FILENO, buffer.data(), buffer.size());
    if (n == 0) {
        return std::nullopt; // end of input, or the terminal is gone
    }
    return std::string(buffer.data(), n);
}

void PosixTerminal::setWindowTitle(std::string_view title) {
    if (mode_.escapeSequences) {
        writeAll(STDOUT_FILENO, "\x1b]0;" + std::string(title) + "\a");
    }
}

void PosixTerminal::applyWindowColours() {
    if (mode_.colours) {
        terminal_state::noteColour(baseColour);
        writeAll(STDOUT_FILENO, terminal_state::colourSequence(baseColour));
        writeAll(STDOUT_FILENO,
                 clearSequence); // the erase takes the new background, so the whole window turns yellow
    }
}

void PosixTerminal::startMusic(std::string_view fileName) {
    startBackgroundMusic(findMusicFile(fileName));
}

} // namespace kestrava
