// Linux's own calls: a timer descriptor for waits to the nanosecond, pipe2, and /proc for the program.
#include "posix/system_calls.hpp"

#include "posix/monotonic_wait.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>

namespace kestrava::system_calls {

// Where timerfd_create fails, timer_ stays -1 and every wait falls back to pollUntil.
DeadlineWait::DeadlineWait() : timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

DeadlineWait::~DeadlineWait() {
    if (timer_ >= 0) {
        ::close(timer_);
    }
}

int DeadlineWait::poll(pollfd* watched, nfds_t count, Instant deadline) {
    // The timer rings at the deadline itself, watched beside the others.
    const itimerspec ring{{0, 0}, timespecOf(deadline)};
    // With no deadline, no timer, or a timer that would not arm, pollUntil waits instead.
    if (deadline == noDeadline || timer_ < 0 ||
        ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &ring, nullptr) != 0) {
        return pollUntil(watched, count, deadline);
    }
    // A copy with the timer last keeps the caller's array as it is; poll then needs no limit of
    // its own.
    std::vector<pollfd> withTimer(watched, watched + count);
    withTimer.push_back({timer_, POLLIN, 0});
    const int ready = ::poll(withTimer.data(), count + 1, -1);
    std::copy_n(withTimer.begin(), count, watched);
    if (ready <= 0 || withTimer.back().revents == 0) {
        return ready;
    }
    // Reading the count of rings clears the timer's readiness, and the timer is left out of the
    // count, so a deadline alone returns 0.
    std::uint64_t rings = 0;
    (void)!::read(timer_, &rings, sizeof rings);
    return ready - 1;
}

bool openWakeUpPipe(int ends[2]) {
    return ::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0;
}

std::string programDirectory() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // A link that fills the whole buffer may be cut short, so the folder counts as unknown.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace kestrava::system_calls
