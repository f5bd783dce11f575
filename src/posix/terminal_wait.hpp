// The terminal edition's one wait on the game's thread: until a deadline, for the keyboard where asked,
// and for a request to draw the screen again.
#pragma once

#include "console/platform.hpp"
#include "posix/monotonic_wait.hpp"
#include "posix/system_calls.hpp"

namespace kestrava {

class TerminalWait {
  public:
    // Until `deadline` (noDeadline: none), for typing too where `typing`: at most `readSize` bytes of it.
    // Says `gone` once the keyboard is gone, and then watches it no more.
    Platform::Woken until(Instant deadline, bool typing, std::size_t readSize);
    bool keyboardGone() const { return keyboardGone_; }

  private:
    system_calls::DeadlineWait deadlineWait_; // ends at a pause's end, to a fraction of a millisecond
    bool keyboardGone_ = false;               // the keyboard is no more watched
};

} // namespace kestrava
