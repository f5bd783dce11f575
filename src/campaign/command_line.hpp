// The command line: the game takes none, but answers --help and --version like any installed program.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace kestrava {

// Answers the arguments on `out` and `err`; the usage ends by sending the player to `furtherReading`.
// Returns the exit status when the program is to end here, or nothing when there are no arguments and
// the game starts.
std::optional<int> answerCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err,
                                     std::string_view furtherReading);

} // namespace kestrava
