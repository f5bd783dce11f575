// Waiting on poll: until the deadline, for the keyboard, and for the repaint's wake-up pipe.
#include "posix/terminal_wait.hpp"

#include "posix/descriptor_io.hpp"
#include "posix/repaint_wake_up.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace kestrava {

Platform::Woken TerminalWait::until(Instant deadline, bool typing, std::size_t readSize) {
    using Why = Platform::Woken::Why;
    pollfd watched[2] = {{repaint::wakeUp(), POLLIN, 0},
                         {typing && !keyboardGone_ ? STDIN_FILENO : -1, POLLIN, 0}};
    const int ready = deadlineWait_.poll(watched, 2, deadline);
    if (ready < 0 && errno != EINTR) { // nothing can be watched any more: no keyboard, a plain sleep
        keyboardGone_ = true;
        while (deadline != noDeadline && !sleepUntil(deadline)) {
        }
        return {deadline != noDeadline ? Why::deadline : Why::gone};
    }
    if (ready < 0 || watched[0].revents != 0) { // a signal or a repaint request
        return {repaint::takeRequest() ? Why::repaint : Why::early};
    }
    if (watched[1].revents != 0) {
        std::string bytes(readSize, '\0');
        bytes.resize(readSome(STDIN_FILENO, bytes.data(), bytes.size()));
        if (bytes.empty()) {
            keyboardGone_ = true;
            return {Why::gone};
        }
        return {Why::typing, std::move(bytes), monotonicNow()};
    }
    return {ready == 0 ? Why::deadline : Why::early};
}

} // namespace kestrava
