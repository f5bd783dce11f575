// The game's own line input at a numeric prompt: keys in, echo and whole lines out, the way a
// terminal's line mode hands them to the number reader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

class LineEditor {
  public:
    static constexpr std::size_t longestLine = 4095; // bytes, the line end not counted

    struct Step {
        std::size_t consumed = 0;        // bytes taken from the front of the typed keys
        std::string echo;                // what to write so the screen shows the edit
        std::optional<std::string> line; // a finished line: with "\n" after Enter (CR or LF), without it
                                         // after Ctrl-D on a non-empty line
        bool inputEnded = false;         // Ctrl-D on an empty line
    };

    // Edits the line with the keys at the front of `typed`, up to and including the key that finishes
    // the line; the rest stays typed ahead for the next prompt. A key cut off at the end of `typed` is
    // left unconsumed unless `complete` (no more bytes are coming now).
    Step edit(std::string_view typed, bool complete);
    // The line typed so far, for a repaint; empty once a line is finished.
    const std::string& pending() const { return line_; }

  private:
    void eraseLastLetter(std::string& echo);
    void eraseLastWord(std::string& echo);
    void eraseLine(std::string& echo);
    // Takes the line, leaving the editor ready for the next one.
    std::string finishLine();

    std::string line_;
};

} // namespace kestrava
