// Descriptor input and output for the terminal and for plain pipes alike.
#include "posix/descriptor_io.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace kestrava {
namespace {

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits until `fd` is ready for `events` or has failed (left for the read or write to report);
// false when the wait itself failed.
bool waitUntilReady(int fd, short events) {
    pollfd waiting{fd, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&waiting, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && (errno == EINTR || (wouldBlock(errno) && waitUntilReady(fd, POLLOUT)))) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? EIO : errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::size_t readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR && (!wouldBlock(errno) || !waitUntilReady(fd, POLLIN))) {
            return 0;
        }
    }
}

} // namespace kestrava
