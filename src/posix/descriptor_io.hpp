// Reading and writing the game's standard descriptors, resuming after interruptions and waiting
// out descriptors left non-blocking by an earlier program.
#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace kestrava {

// Writes all of `text`; false once the descriptor failed, errno telling why.
bool writeAll(int fd, std::string_view text);
// Reads what is there, at most `size` bytes; blocks until something is. 0 at the end of input or once
// the descriptor fails.
std::size_t readSome(int fd, char* buffer, std::size_t size);

} // namespace kestrava
