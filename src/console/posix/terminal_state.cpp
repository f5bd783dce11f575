// Terminal modes and colours, restored from ordinary code and from signal handlers alike.
// Everything a handler touches is a plain flag or a fixed string, and it calls only
// async-signal-safe functions (tcsetattr, write, sigaction, sigprocmask, raise).
#include "console/posix/terminal_state.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace kestrava::terminal_state {
namespace {

constexpr const char* resetColours = "\x1b[0m";

termios originalModes{};
termios keyModes{};
volatile std::sig_atomic_t haveModes = 0;
volatile std::sig_atomic_t inKeyMode = 0;
volatile std::sig_atomic_t coloursOn = 0;
volatile std::sig_atomic_t currentColour = baseColour;

void writeSequence(const char* sequence) noexcept {
    const std::size_t length = std::strlen(sequence);
    std::size_t written = 0;
    while (written < length) {
        const ssize_t n = ::write(STDOUT_FILENO, sequence + written, length - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

void setModes(const termios& modes) noexcept {
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

// Back into the game after a suspension: key mode if a key was awaited, and the colour in force.
void reapply() noexcept {
    if (haveModes && inKeyMode) {
        setModes(keyModes);
    }
    if (coloursOn) {
        writeSequence(colourSequence(static_cast<ColourAttribute>(currentColour)));
    }
}

void setHandler(int signalNumber, void (*handler)(int)) noexcept {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a read on a closed terminal must return, not wait forever
    sigaction(signalNumber, &action, nullptr);
}

void onTerminatingSignal(int signalNumber) {
    giveBack();
    setHandler(signalNumber, SIG_DFL);
    raise(signalNumber); // delivered when the handler returns, so the shell sees the usual status
}

void onSuspend(int) {
    const int savedErrno = errno;
    giveBack();
    setHandler(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr); // stops here until the player resumes the game
    setHandler(SIGTSTP, onSuspend);
    errno = savedErrno;
}

void onResume(int) {
    const int savedErrno = errno;
    reapply();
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

const char* colourSequence(ColourAttribute attribute) {
    switch (attribute) {
    case heroHitColour:
        return "\x1b[32;43m";
    case heroHurtColour:
        return "\x1b[31;43m";
    default:
        return "\x1b[30;43m";
    }
}

void take(bool inputIsTerminal, bool colours) {
    if (inputIsTerminal && ::tcgetattr(STDIN_FILENO, &originalModes) == 0) {
        keyModes = originalModes;
        keyModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO); // Ctrl-C and Ctrl-Z keep working (ISIG)
        keyModes.c_cc[VMIN] = 1;                                   // a read returns with the first byte
        keyModes.c_cc[VTIME] = 0;                                  // and waits as long as it takes
        haveModes = 1;
    }
    coloursOn = colours ? 1 : 0;
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        handleUnlessIgnored(signalNumber, onTerminatingSignal);
    }
    handleUnlessIgnored(SIGTSTP, onSuspend);
    setHandler(SIGCONT, onResume);
}

void giveBack() noexcept {
    if (haveModes) {
        setModes(originalModes);
    }
    if (coloursOn) {
        writeSequence(resetColours);
    }
}

void enterKeyMode() {
    inKeyMode = 1;
    if (haveModes) {
        setModes(keyModes);
    }
}

void leaveKeyMode() {
    inKeyMode = 0;
    if (haveModes) {
        setModes(originalModes);
    }
}

void noteColour(ColourAttribute attribute) {
    currentColour = attribute;
}

} // namespace kestrava::terminal_state
