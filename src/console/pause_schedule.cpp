// The pause schedule, from given instants.
#include "console/pause_schedule.hpp"

#include <algorithm>
#include <cmath>

namespace kestrava {
namespace {

// The most a pause gives back for the lateness of the one before it.
constexpr std::int64_t mostMadeUpNanoseconds = 5'000'000;

} // namespace

std::int64_t PauseSchedule::deadlineOf(std::uint32_t milliseconds, std::int64_t now) {
    // At most about thirty years, whatever the scale: the arithmetic below must not overflow.
    const auto length = std::llround(std::min(milliseconds * scale_ * 1e6, 1e18));
    if (length < 1) {
        return 0;
    }
    const std::int64_t start = pacedUntil_ > 0 ? std::max(pacedUntil_, now - mostMadeUpNanoseconds) : now;
    pacedUntil_ = start + length;
    return pacedUntil_;
}

} // namespace kestrava
