// The game's own line input at a numeric prompt: keys in, echo and whole lines out, the way a
// terminal's line mode hands them to the number reader.
#pragma once

#include "console/window_rows.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

class LineEditor {
  public:
    static constexpr std::size_t longestLine = 4095; // bytes, the line end not counted

    // Keys that mean more than the common ones where the platform's own line mode gives them a meaning.
    struct Mode {
        // Ctrl-Z, shown as "^Z", marks the end of the line's text, as a console's line mode takes it: the
        // keys after it add nothing, and Enter then ends input where the line began with it and hands on
        // the text before it where not.
        bool ctrlZEndsText = false;
    };

    LineEditor() = default;
    explicit LineEditor(Mode mode) : mode_(mode) {}

    // Where the line is drawn: the window's width in columns, and the column the prompt left the cursor
    // in (from 0 to windowColumns, which means the prompt filled its row). A width of 0 stands for a
    // window not known: rows are taken never to wrap, and the echo moves back with "\b" alone.
    struct Placement {
        std::size_t windowColumns = 0;
        std::size_t promptColumn = 0;
    };

    struct Step {
        std::size_t consumed = 0;        // bytes taken from the front of the typed keys
        std::string echo;                // what to write so the screen shows the edit
        std::optional<std::string> line; // a finished line: with "\n" after Enter (CR or LF), without it
                                         // after Ctrl-D on a non-empty line
        std::string shownLine;           // with a finished line, what its echo left on the screen since
                                         // the prompt: the line as shownLine() draws it, and the line end
        bool inputEnded = false;         // Ctrl-D on an empty line, or Enter after a Ctrl-Z that began it
    };

    // Says where the line starts: before the first key of a line, and again once the screen has been
    // drawn afresh up to the prompt (then with shownLine() drawn after it).
    void place(Placement where);

    // Edits the line with the keys at the front of `typed`, up to and including the key that finishes
    // the line; the rest stays typed ahead for the next prompt. A key cut off at the end of `typed` is
    // left unconsumed unless `complete` (no more bytes are coming now).
    Step edit(std::string_view typed, bool complete);
    // The line typed so far; empty once a line is finished.
    const std::string& pending() const { return line_; }
    // The bytes that draw the line typed so far after the prompt: a tab as blanks to the next column
    // that is a multiple of 8, a combining mark at the line's start on a blank of its own, and "^Z" for
    // each Ctrl-Z that ended its text.
    std::string shownLine() const;

  private:
    // Draws the letters of the line from byte `from` on, with the cursor at `at`; appends the bytes to
    // `drawing` when given, and says where the cursor ends.
    WindowSpot draw(std::size_t from, std::size_t to, WindowSpot at, std::string* drawing) const;
    WindowSpot lineStart() const { return {0, placement_.promptColumn}; }
    // Columns of the letter at byte `at`; none for a tab, whose width depends on where it lands.
    std::optional<int> columnsAt(std::size_t at) const;
    // Erases the line from byte `keep` on: one column back at a time where the letters allow, otherwise
    // drawing the line again from the letter the erase began on.
    void eraseFrom(std::size_t keep, std::string& echo);
    // Takes the line, leaving the editor ready for the next one.
    std::string finishLine();

    Mode mode_;
    std::string line_;
    Placement placement_;
    WindowSpot cursor_;      // where the echo left the cursor
    std::string ctrlZShown_; // "^Z" for each Ctrl-Z since one ended the line's text (mode.ctrlZEndsText)
    bool ctrlZBeganLine_ = false;
};

} // namespace kestrava
