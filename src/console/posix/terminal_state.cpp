// Terminal modes, screen and colours, restored from ordinary code and from signal handlers alike.
// Everything a handler touches is a plain flag, an atomic pointer or a fixed string, and it calls only
// async-signal-safe functions (tcsetattr, tcgetpgrp, write, fcntl, poll, clock_gettime, sigaction,
// sigprocmask, raise).
#include "console/posix/terminal_state.hpp"

#include "console/posix/descriptor_io.hpp"
#include "console/terminal_sequences.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace kestrava::terminal_state {
namespace {

// How long giving the terminal back may take when it takes no output (Ctrl-S, a frozen window).
constexpr long restoreMilliseconds = 250;

termios originalModes{};
termios keyModes{};
int terminalFd = -1; // whose foreground decides whether the game may take the terminal again
volatile std::sig_atomic_t haveModes = 0;
volatile std::sig_atomic_t keyModeWanted = 0;
volatile std::sig_atomic_t sequencesOn = 0;
volatile std::sig_atomic_t ownScreenEntered = 0;
volatile std::sig_atomic_t titlePushed = 0;
volatile std::sig_atomic_t cursorOn = 1;
volatile std::sig_atomic_t applied = 0; // the game's modes and screen are in force now
volatile std::sig_atomic_t repaintRequested = 0;
int wakeUpPipe[2] = {-1, -1};
std::atomic<const char*> colourInForce{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read by signal handlers");

timespec deadlineAfter(long milliseconds) noexcept {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += (milliseconds % 1000) * 1'000'000;
    if (deadline.tv_nsec >= 1'000'000'000) {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1'000'000'000;
    }
    return deadline;
}

int millisecondsUntil(const timespec& deadline) noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long left = (deadline.tv_sec - now.tv_sec) * 1000 + (deadline.tv_nsec - now.tv_nsec) / 1'000'000;
    return left > 0 ? static_cast<int>(left) : 0;
}

// Writes without ever blocking past the deadline: the descriptor is made non-blocking for the write and
// its flags are put back after, since the shell shares them.
void writeBefore(std::string_view text, const timespec& deadline) noexcept {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    const bool wasBlocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
    if (wasBlocking) {
        ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    }
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        const int left = millisecondsUntil(deadline);
        pollfd writable{STDOUT_FILENO, POLLOUT, 0};
        if (n < 0 && errno == EAGAIN && left > 0 && ::poll(&writable, 1, left) >= 0) {
            continue;
        }
        break; // a closed output, or no room before the deadline
    }
    if (wasBlocking) {
        ::fcntl(STDOUT_FILENO, F_SETFL, flags);
    }
}

void requestRepaint() noexcept {
    repaintRequested = 1;
    if (wakeUpPipe[1] >= 0) {
        (void)!::write(wakeUpPipe[1], "", 1); // a full pipe already wakes the game
    }
}

void setModes(const termios& modes) noexcept {
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

// The shell's terminal back. From a background process group changing modes would raise SIGTTOU and
// stop the game, so SIGTTOU is held off meanwhile.
void restoreShellState(bool forGood) noexcept {
    sigset_t holdOff;
    sigset_t previous;
    sigemptyset(&holdOff);
    sigaddset(&holdOff, SIGTTOU);
    sigprocmask(SIG_BLOCK, &holdOff, &previous);
    applied = 0;
    if (haveModes) {
        setModes(originalModes);
    }
    if (sequencesOn) {
        const timespec deadline = deadlineAfter(restoreMilliseconds);
        if (ownScreenEntered) {
            // Emptied in the terminal's own colours first: a terminal that moves the rows of a resized
            // screen into its history otherwise moves the game's rows into the shell's.
            writeBefore(sequences::resetColours, deadline);
            writeBefore(sequences::clearWindow, deadline);
            writeBefore(sequences::shellScreen, deadline);
        }
        if (forGood && titlePushed) {
            writeBefore(sequences::popTitle, deadline);
        }
        writeBefore(sequences::wrapLongRows, deadline);
        writeBefore(sequences::showCursor, deadline);
        writeBefore(sequences::resetColours, deadline);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// The game's terminal again after a suspension, but only once it is the foreground job again: a game
// continued in the background, or only to be killed, leaves the shell's terminal alone.
void resumeIfForeground() noexcept {
    if (applied || (terminalFd >= 0 && ::tcgetpgrp(terminalFd) != ::getpgrp())) {
        return;
    }
    if (haveModes && keyModeWanted) {
        setModes(keyModes);
    }
    if (ownScreenEntered) {
        const timespec deadline = deadlineAfter(restoreMilliseconds);
        writeBefore(sequences::ownScreen, deadline);
        writeBefore(cursorOn ? sequences::showCursor : sequences::hideCursor, deadline);
        if (const char* colour = colourInForce.load()) {
            writeBefore(colour, deadline);
        }
        requestRepaint();
    }
    applied = 1;
}

void setHandler(int signalNumber, void (*handler)(int)) noexcept {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask); // one handler at a time, SIGTTOU held off
    action.sa_flags = 0;         // no SA_RESTART: waits return to repaint, a read on a closed terminal ends
    sigaction(signalNumber, &action, nullptr);
}

// For the signals that end the game and for faults alike: give the terminal back, then end the way the
// signal would have, so the shell sees the usual status.
void onEndingSignal(int signalNumber) {
    if (applied) {
        restoreShellState(true);
    }
    setHandler(signalNumber, SIG_DFL);
    raise(signalNumber); // delivered as the handler returns; a fault happens again with no handler
}

void onSuspend(int) {
    const int savedErrno = errno;
    if (applied) {
        restoreShellState(false);
    }
    setHandler(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    // Stops here until the player resumes the game. In an orphaned process group (the game run as a
    // window's or a connection's own program) the system drops the stop and the game goes on at once.
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
    setHandler(SIGTSTP, onSuspend);
    resumeIfForeground();
    errno = savedErrno;
}

void onResume(int) {
    const int savedErrno = errno;
    resumeIfForeground(); // writes nothing when nothing was given back
    errno = savedErrno;
}

void onResize(int) {
    const int savedErrno = errno;
    requestRepaint();
    errno = savedErrno;
}

// A handler only where the signal is not ignored: a game started under nohup keeps ignoring hang-ups.
void handleUnlessIgnored(int signalNumber, void (*handler)(int)) {
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    if (current.sa_handler != SIG_IGN) {
        setHandler(signalNumber, handler);
    }
}

} // namespace

void take(const Setup& setup) {
    if (setup.inputIsTerminal && ::tcgetattr(STDIN_FILENO, &originalModes) == 0) {
        keyModes = originalModes;
        keyModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO); // Ctrl-C and Ctrl-Z keep working (ISIG)
        keyModes.c_cc[VMIN] = 1;                                   // a read returns with the first byte
        keyModes.c_cc[VTIME] = 0;                                  // and waits as long as it takes
        haveModes = 1;
        terminalFd = STDIN_FILENO;
    } else if (::isatty(STDOUT_FILENO) == 1) {
        terminalFd = STDOUT_FILENO;
    }
    sequencesOn = setup.controlSequences ? 1 : 0;
    applied = 1;
    // Terminating signals, then faults: the terminal is given back before either ends the game.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGUSR1, SIGUSR2,
                                   SIGALRM, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        handleUnlessIgnored(signalNumber, onEndingSignal);
    }
    handleUnlessIgnored(SIGTSTP, onSuspend);
    setHandler(SIGCONT, onResume);
    if (setup.controlSequences) {
        setHandler(SIGWINCH, onResize);
    }
    if (setup.keyModeThroughout) {
        enterKeyMode();
    }
}

void giveBack() noexcept {
    if (applied) {
        restoreShellState(true);
    }
}

void enterKeyMode() {
    keyModeWanted = 1;
    if (haveModes) {
        setModes(keyModes);
    }
}

void leaveKeyMode() {
    keyModeWanted = 0;
    if (haveModes) {
        setModes(originalModes);
    }
}

void noteTitlePushed() {
    titlePushed = 1;
}

void enterOwnScreen() {
    ownScreenEntered = 1;
    cursorOn = 0;
    writeAll(STDOUT_FILENO, std::string(sequences::ownScreen) + std::string(sequences::hideCursor));
}

void setCursorShown(bool shown) {
    if (ownScreenEntered && cursorOn != (shown ? 1 : 0)) {
        cursorOn = shown ? 1 : 0;
        writeAll(STDOUT_FILENO, shown ? sequences::showCursor : sequences::hideCursor);
    }
}

bool cursorShown() {
    return cursorOn != 0;
}

void noteColour(const char* sequence) {
    colourInForce.store(sequence);
}

int repaintWakeUp() {
    if (wakeUpPipe[0] < 0 && ::pipe2(wakeUpPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        wakeUpPipe[0] = wakeUpPipe[1] = -1; // waits then see a resize only when a signal interrupts them
    }
    return wakeUpPipe[0];
}

bool takeRepaintRequest() {
    char drained[64];
    while (wakeUpPipe[0] >= 0 && ::read(wakeUpPipe[0], drained, sizeof drained) > 0) {
    }
    if (repaintRequested == 0) {
        return false;
    }
    repaintRequested = 0;
    return true;
}

} // namespace kestrava::terminal_state
