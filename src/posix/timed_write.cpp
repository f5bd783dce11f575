// Time-limited writes: the descriptor is made non-blocking for the write and its flags are put back
// after, since the shell shares them. Only async-signal-safe calls (fcntl, write, poll, clock_gettime).
#include "posix/timed_write.hpp"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kestrava {
namespace {

int millisecondsUntil(const timespec& deadline) noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long left = (deadline.tv_sec - now.tv_sec) * 1000 + (deadline.tv_nsec - now.tv_nsec) / 1'000'000;
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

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

} // namespace kestrava
