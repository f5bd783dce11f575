// Terminal modes, set from ordinary code and from signal handlers alike (tcsetattr is async-signal-safe).
#include "posix/terminal_modes.hpp"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace kestrava::terminal_modes {
namespace {

termios found{};
termios keyMode{};
volatile std::sig_atomic_t haveModes = 0;

void set(const termios& modes) noexcept {
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

void turnOn(tcflag_t& flags, tcflag_t bits) {
    flags |= bits;
}
void turnOff(tcflag_t& flags, tcflag_t bits) {
    flags &= ~bits;
}

} // namespace

termios keyModeOf(const termios& modes) {
    termios keys = modes;
    turnOff(keys.c_lflag, ICANON | ECHO); // keys one by one; the game echoes typed lines itself
    turnOn(keys.c_lflag, ISIG);           // Ctrl-C and Ctrl-Z keep working
    turnOn(keys.c_iflag, ICRNL);          // Enter arrives as a line end...
    turnOff(keys.c_iflag, IGNCR | INLCR); // ...neither dropped nor turned into a carriage return
    turnOff(keys.c_iflag, ISTRIP);        // Polish letters keep their eighth bit
    turnOn(keys.c_oflag, OPOST | ONLCR);  // a line end goes back to the left edge
    turnOff(keys.c_oflag, OCRNL);         // and a carriage return stays one
    keys.c_cc[VMIN] = 1;                  // a read returns with the first byte
    keys.c_cc[VTIME] = 0;                 // and waits as long as it takes
    return keys;
}

bool find(bool terminalSignals) {
    if (::tcgetattr(STDIN_FILENO, &found) != 0) {
        return false;
    }
    keyMode = keyModeOf(found);
    if (!terminalSignals) {
        turnOff(keyMode.c_lflag, ISIG);
    }
    haveModes = 1;
    return true;
}

void enterKeyMode() noexcept {
    if (haveModes) {
        set(keyMode);
    }
}

void restoreFound() noexcept {
    if (haveModes) {
        set(found);
    }
}

} // namespace kestrava::terminal_modes
