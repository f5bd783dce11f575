// Descriptor input and output for the terminal and for plain pipes alike.
#include "console/posix/descriptor_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <poll.h>
#include <unistd.h>

namespace kestrava {
namespace {

constexpr int waitForever = -1;

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

std::int64_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

// Waits until `fd` is ready for `events` or has failed (left for the read or write to report), at most
// `milliseconds` (waitForever for no limit); false when the time ran out or the wait itself failed.
bool waitUntilReady(int fd, short events, int milliseconds) {
    const std::int64_t deadline = monotonicMilliseconds() + milliseconds;
    pollfd waiting{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&waiting, 1, milliseconds);
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
        if (milliseconds != waitForever) {
            milliseconds = static_cast<int>(std::max<std::int64_t>(deadline - monotonicMilliseconds(), 0));
        }
    }
}

} // namespace

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && (errno == EINTR || (wouldBlock(errno) && waitUntilReady(fd, POLLOUT, waitForever)))) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::size_t readSome(int fd, char* buffer, std::size_t size) {
    return readSomeWithin(fd, buffer, size, waitForever);
}

std::size_t readSomeWithin(int fd, char* buffer, std::size_t size, int milliseconds) {
    if (milliseconds != waitForever && !waitUntilReady(fd, POLLIN, milliseconds)) {
        return 0;
    }
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno == EINTR) {
            continue;
        }
        // A timed read was promised a byte by its wait; if another reader took it, there is none.
        if (!wouldBlock(errno) || milliseconds != waitForever || !waitUntilReady(fd, POLLIN, waitForever)) {
            return 0;
        }
    }
}

} // namespace kestrava
