// The few things the terminal edition asks of its system that POSIX leaves to each one: a wait that ends
// at an instant to the nanosecond, a wake-up pipe made in one step, and the program's own folder. Linux
// has a call of its own for each; elsewhere the portable POSIX forms stand in.
#pragma once

#include "console/clock.hpp"

#include <poll.h>
#include <string>

namespace kestrava::system_calls {

// Waits for the descriptors of `watched` like poll(), but until `deadline` on the monotonic clock
// (noDeadline: none), to within a fraction of a millisecond where poll's own limit may run late by a
// thousandth of its length. Returns what poll returns: 0 once the deadline has passed; -1 with EINTR
// when a signal came.
class DeadlineWait {
  public:
    DeadlineWait();
    ~DeadlineWait();
    DeadlineWait(const DeadlineWait&) = delete;
    DeadlineWait& operator=(const DeadlineWait&) = delete;

    int poll(pollfd* watched, nfds_t count, Instant deadline);

  private:
    int timer_ = -1; // where the system has one, a descriptor that turns readable at the deadline
};

// A pipe with both ends non-blocking and closed on exec; false where none could be made.
bool openWakeUpPipe(int ends[2]);

// The folder of the running program with every link resolved, ending in '/'; empty if it cannot be told.
std::string programDirectory();

} // namespace kestrava::system_calls
