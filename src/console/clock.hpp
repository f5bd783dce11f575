// The one clock of the console: every pause, key wait and arrival is an instant on it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrava {

// An instant on the platform's monotonic clock, in nanoseconds.
using Instant = std::int64_t;
inline constexpr Instant noDeadline = std::numeric_limits<Instant>::max();
inline constexpr Instant nanosecondsPerMillisecond = 1'000'000;
inline constexpr Instant nanosecondsPerSecond = 1'000'000'000;

// Whole milliseconds from `now` to `deadline`, rounded up, so a wait on a millisecond clock never ends
// before its deadline; 0 once it has passed.
constexpr Instant millisecondsUntil(Instant deadline, Instant now) {
    return std::max<Instant>(0, (deadline - now + nanosecondsPerMillisecond - 1) / nanosecondsPerMillisecond);
}

} // namespace kestrava
