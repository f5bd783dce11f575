// The command line: the game takes none, but answers --help and --version like any installed program.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace kestrava {

// Writes one message at once, and says whether all of it was written.
using MessageWriter = std::function<bool(std::string_view)>;

// Answers the arguments through `out` and `err`; the usage ends by sending the player to `furtherReading`.
// Returns the exit status when the program is to end here, or nothing when there are no arguments and
// the game starts.
std::optional<int> answerCommandLine(int argc, const char* const argv[], const MessageWriter& out,
                                     const MessageWriter& err, std::string_view furtherReading);

} // namespace kestrava
