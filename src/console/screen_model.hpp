// What the window shows since its last clear, kept so the whole screen can be drawn again after the
// window was resized or given to the shell for a while.
#pragma once

#include "console/operations.hpp"
#include "console/terminal_mode.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

class ScreenModel {
  public:
    // Text written in one colour, with long rows either cut at the window's edge or wrapped.
    struct Stretch {
        ColourAttribute colour;
        bool rowsCut;
        std::string text;
    };

    void write(std::string_view text);
    // Empties the screen, keeping its text as the screen before; the colour and the rows' cut stay in
    // force.
    void clear();
    void setColour(ColourAttribute attribute);
    void setLongRowsCut(bool cut);

    // Everything written since the last clear, in order, for editions that draw it their own way.
    const std::vector<Stretch>& stretches() const { return stretches_; }
    ColourAttribute colour() const { return colour_; }
    bool longRowsCut() const { return rowsCut_; }

    // The bytes that draw the screen again on an xterm-like terminal: the window emptied in the
    // window's colours, the text in its own colours, then `typedLine` (what the player has half typed
    // at the prompt). No colour sequences when `colours` is empty.
    std::string repaint(std::optional<ColourDepth> colours, std::string_view typedLine) const;
    // The screen's text alone, without colours.
    std::string text() const;
    // What to leave in the terminal's history at the end: the screen before the last clear (the chosen
    // ending) without the key prompt that closed it, then the last screen (the sign-off).
    std::string farewell() const;
    // The column the text leaves the cursor in on a window `windowColumns` wide (0: not known, rows
    // taken never to wrap); the width itself when the last row is full: where a prompt's line starts.
    std::size_t cursorColumn(std::size_t windowColumns) const;

  private:
    std::vector<Stretch> stretches_;
    std::string previousText_;
    ColourAttribute colour_ = baseColour;
    bool rowsCut_ = false;
};

} // namespace kestrava
