// Sleeping until an instant with about a millisecond's precision, not Sleep's 15.6 ms tick.
#pragma once

#include "console/clock.hpp"

namespace kestrava {

class HighResolutionTimer {
  public:
    HighResolutionTimer();
    ~HighResolutionTimer();
    HighResolutionTimer(const HighResolutionTimer&) = delete;
    HighResolutionTimer& operator=(const HighResolutionTimer&) = delete;

    // The monotonic clock.
    static Instant now();
    // One wait until the monotonic clock reaches `deadline`; true once it has, false where the wait
    // ended a hair early and has to be made again.
    bool sleepUntil(Instant deadline);

  private:
    void* timer_;                 // the waitable timer
    bool raisedTickRate_ = false; // timeBeginPeriod(1) in force, where high-resolution timers are missing
};

} // namespace kestrava
