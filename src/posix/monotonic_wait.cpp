// Waits to an instant with poll's limit, then an absolute sleep.
#include "posix/monotonic_wait.hpp"

#include <cerrno>

namespace kestrava {
namespace {

// poll's limit runs late by a thousandth of its length and the timer's slack: what is left for the
// absolute sleep besides that.
constexpr Instant lastStretch = 2 * nanosecondsPerMillisecond;

} // namespace

Instant monotonicNow() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Instant{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

timespec timespecOf(Instant instant) noexcept {
    return {static_cast<std::time_t>(instant / nanosecondsPerSecond),
            static_cast<long>(instant % nanosecondsPerSecond)};
}

bool sleepUntil(Instant deadline) noexcept {
    const timespec end = timespecOf(deadline);
    return clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) != EINTR;
}

int pollUntil(pollfd* watched, nfds_t count, Instant deadline) noexcept {
    if (deadline == noDeadline) {
        return ::poll(watched, count, -1);
    }
    for (;;) {
        const Instant left = deadline - monotonicNow();
        const Instant polled = left - left / 1000 - lastStretch; // rounded down to whole milliseconds
        const int ready =
            ::poll(watched, count, polled > 0 ? static_cast<int>(polled / nanosecondsPerMillisecond) : 0);
        if (ready != 0 || polled < nanosecondsPerMillisecond) {
            if (ready == 0 && !sleepUntil(deadline)) {
                errno = EINTR;
                return -1;
            }
            return ready;
        }
    }
}

} // namespace kestrava
