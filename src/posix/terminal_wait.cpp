// Waiting on poll: a timer descriptor for the deadline, the keyboard, and the repaint's wake-up pipe.
#include "posix/terminal_wait.hpp"

#include "posix/descriptor_io.hpp"
#include "posix/repaint_wake_up.hpp"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace kestrava {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

timespec timespecOf(Instant instant) {
    return {static_cast<std::time_t>(instant / nanosecondsPerSecond),
            static_cast<long>(instant % nanosecondsPerSecond)};
}

} // namespace

Instant monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Instant{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

TerminalWait::TerminalWait() : timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

TerminalWait::~TerminalWait() {
    if (timer_ >= 0) {
        ::close(timer_);
    }
}

Platform::Woken TerminalWait::until(Instant deadline, bool typing, std::size_t readSize) {
    using Why = Platform::Woken::Why;
    // The timer rings at the deadline itself: a poll's own time limit may run late by a thousandth of
    // its length, 3 ms on a 3 s pause.
    const itimerspec ring{{0, 0}, timespecOf(deadline)};
    const bool timed = deadline != noDeadline && timer_ >= 0 &&
                       ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &ring, nullptr) == 0;
    pollfd watched[3] = {{repaint::wakeUp(), POLLIN, 0},
                         {timed ? timer_ : -1, POLLIN, 0},
                         {typing && !keyboardGone_ ? STDIN_FILENO : -1, POLLIN, 0}};
    int limit = -1;                         // none but the timer's
    if (deadline != noDeadline && !timed) { // no timer to be had: the poll's own limit, rounded up
        limit = static_cast<int>(millisecondsUntil(deadline, monotonicNow()));
    }
    const int ready = ::poll(watched, 3, limit);
    if (ready < 0 && errno != EINTR) { // nothing can be watched any more: no keyboard, a plain sleep
        keyboardGone_ = true;
        const timespec end = timespecOf(deadline);
        while (deadline != noDeadline &&
               clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) {
        }
        return {deadline != noDeadline ? Why::deadline : Why::gone};
    }
    if (ready < 0 || watched[0].revents != 0) { // a signal or a repaint request
        return {repaint::takeRequest() ? Why::repaint : Why::early};
    }
    if (watched[2].revents != 0) {
        std::string bytes(readSize, '\0');
        bytes.resize(readSome(STDIN_FILENO, bytes.data(), bytes.size()));
        if (bytes.empty()) {
            keyboardGone_ = true;
            return {Why::gone};
        }
        return {Why::typing, std::move(bytes), monotonicNow()};
    }
    if (watched[1].revents != 0) {
        std::uint64_t rings = 0;
        (void)!::read(timer_, &rings, sizeof rings);
        return {Why::deadline};
    }
    return {monotonicNow() >= deadline ? Why::deadline : Why::early};
}

} // namespace kestrava
