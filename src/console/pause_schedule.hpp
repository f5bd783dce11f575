// When each pause ends: paced stretches keep to their schedule, so the few hundred microseconds
// that every wake-up runs late do not add up over a story.
#pragma once

#include "console/clock.hpp"

#include <cstdint>

namespace kestrava {

class PauseSchedule {
  public:
    // scale multiplies every pause (0 for none).
    explicit PauseSchedule(double scale) : scale_(scale) {}

    // The instant at which a pause asked for at `now` ends, or 0 when the
    // scaled pause is shorter than a nanosecond. A pause that follows another starts when the one
    // before was due to end, making up at most a few milliseconds of lateness.
    Instant deadlineOf(std::uint32_t milliseconds, Instant now);
    // The player's time (a key wait, a prompt) is not part of any schedule.
    void breakOff() { pacedUntil_ = 0; }

  private:
    double scale_;
    Instant pacedUntil_ = 0; // when the latest pause of the current stretch ends, 0 outside one
};

} // namespace kestrava
