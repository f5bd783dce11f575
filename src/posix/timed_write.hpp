// Writes that give up at a deadline, for giving the terminal back when it takes no output (Ctrl-S, a
// frozen window): a stalled terminal never keeps the game from ending. Safe in a signal handler.
#pragma once

#include "console/clock.hpp"

#include <string_view>

namespace kestrava {

// The monotonic instant `milliseconds` from now.
Instant deadlineAfter(long milliseconds) noexcept;
// Writes `text` to standard output, or as much of it as goes out before `deadline`.
void writeBefore(std::string_view text, Instant deadline) noexcept;

} // namespace kestrava
