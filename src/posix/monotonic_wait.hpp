// Waits that end at an instant of the monotonic clock with the portable POSIX calls alone: poll's own
// limit for the long stretch, an absolute sleep for the last one.
#pragma once

#include "console/clock.hpp"

#include <ctime>
#include <poll.h>

namespace kestrava {

Instant monotonicNow() noexcept;
timespec timespecOf(Instant instant) noexcept;
// Sleeps until `deadline`; false when a signal came first.
bool sleepUntil(Instant deadline) noexcept;
// poll() until `deadline` (noDeadline: none). Its limit may run late by a thousandth of its length, so it
// stops short of the deadline and an absolute sleep takes the last milliseconds, which leaves keys
// typed meanwhile waiting that long. Returns what poll returns, 0 once the deadline has passed, -1 with
// EINTR when a signal came.
int pollUntil(pollfd* watched, nfds_t count, Instant deadline) noexcept;

} // namespace kestrava
