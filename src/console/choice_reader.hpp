// Reads whole numbers from typed input the way a C++ input stream does, with the rest of a line
// kept for the next read and a bad line thrown away once.
#pragma once

#include "console/backend.hpp"

#include <cstdint>
#include <string>

namespace kestrava {

class ChoiceReader {
  public:
    // Throws InputEnded when input ends before a number could begin.
    std::int32_t read(ConsoleBackend& input);

  private:
    // The next unread character, or -1 at the end of input.
    int peek(ConsoleBackend& input);
    void skipToNextLine(ConsoleBackend& input);

    std::string pending_;
    std::size_t position_ = 0;
    bool inputEnded_ = false;
    bool discardRestOfLine_ = false;
};

} // namespace kestrava
