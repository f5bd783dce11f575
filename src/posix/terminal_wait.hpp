// The terminal edition's one wait on the game's thread: until a deadline, for the keyboard where asked,
// and for a request to draw the screen again.
#pragma once

#include "console/platform.hpp"

namespace kestrava {

class TerminalWait {
  public:
    TerminalWait();
    ~TerminalWait();
    TerminalWait(const TerminalWait&) = delete;
    TerminalWait& operator=(const TerminalWait&) = delete;

    // Until `deadline` (noDeadline: none), for typing too where `typing`: at most `readSize` bytes of it.
    // Says `gone` once the keyboard is gone, and then watches it no more.
    Platform::Woken until(Instant deadline, bool typing, std::size_t readSize);
    bool keyboardGone() const { return keyboardGone_; }

  private:
    int timer_;                 // a timer descriptor that turns readable at a pause's end, to the nanosecond
    bool keyboardGone_ = false; // the keyboard is no more watched
};

// The monotonic clock.
Instant monotonicNow();

} // namespace kestrava
