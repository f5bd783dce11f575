// Time-limited writes: the descriptor is made non-blocking for the write and its flags are put back
// after, since the shell shares them. Only async-signal-safe calls (fcntl, write, poll, clock_gettime).
#include "posix/timed_write.hpp"

#include "posix/monotonic_wait.hpp"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kestrava {

Instant deadlineAfter(long milliseconds) noexcept {
    return monotonicNow() + Instant{milliseconds} * nanosecondsPerMillisecond;
}

void writeBefore(std::string_view text, Instant deadline) noexcept {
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
        const auto left = static_cast<int>(millisecondsUntil(deadline, monotonicNow()));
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

} // namespace kestrava
