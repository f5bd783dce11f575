// The pause schedule, from given instants.
#include "console/pause_schedule.hpp"

#include <algorithm>
#include <cmath>

namespace kestrava {
namespace {

// The most a pause gives back for the lateness of the one before it.
constexpr Instant mostMadeUp = 5 * nanosecondsPerMillisecond;

} // namespace

Instant PauseSchedule::deadlineOf(std::uint32_t milliseconds, Instant now) {
    // At most about thirty years, whatever the scale: the arithmetic below must not overflow.
    const auto length =
        std::llround(std::min(milliseconds * scale_ * static_cast<double>(nanosecondsPerMillisecond), 1e18));
    if (length < 1) {
        return 0;
    }
    const Instant start = pacedUntil_ > 0 ? std::max(pacedUntil_, now - mostMadeUp) : now;
    pacedUntil_ = start + length;
    return pacedUntil_;
}

} // namespace kestrava
