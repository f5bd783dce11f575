// The keys that send signals, read by the game itself.
#include "posix/signal_keys.hpp"

#include <csignal>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace kestrava::signal_keys {
namespace {

// False until takenByTheGame finds such a terminal, so raiseTyped does nothing where the terminal
// sends the signals itself.
bool taken = false;
termios keys{};

} // namespace

bool takenByTheGame() {
    // The terminal's session differs from the game's own, so its signals go elsewhere; the keys
    // are kept as they stand now.
    taken = ::tcgetattr(STDIN_FILENO, &keys) == 0 && ::tcgetsid(STDIN_FILENO) != ::getsid(0);
    return taken;
}

void raiseTyped(std::string_view typed) {
    if (!taken) {
        return;
    }
    for (const char key : typed) {
        for (const auto& [index, signalNumber] : {std::pair{VINTR, SIGINT}, std::pair{VQUIT, SIGQUIT}}) {
            if (keys.c_cc[index] != _POSIX_VDISABLE && static_cast<cc_t>(key) == keys.c_cc[index]) {
                ::raise(signalNumber);
                return;
            }
        }
    }
}

} // namespace kestrava::signal_keys
