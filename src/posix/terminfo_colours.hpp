// The colours a terminal shows, as its terminfo entry says, read with the terminfo library.
#pragma once

#include "console/terminal_mode.hpp"

#include <optional>

namespace kestrava {

// What the entry for `term` (TERM) says, searched where terminal programs search (TERMINFO, the
// player's own entries, the system's); nothing where `term` is null or no entry for it is installed.
std::optional<TerminfoColours> terminfoColours(const char* term);

} // namespace kestrava
