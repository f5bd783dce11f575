// The control sequences of xterm-like terminals that the game's screen is drawn with: shared by every
// edition whose screen understands them.
#pragma once

#include "console/operations.hpp"
#include "console/terminal_mode.hpp"

#include <string>
#include <string_view>

namespace kestrava::sequences {

inline constexpr std::string_view clearWindow = "\x1b[H\x1b[2J"; // home, then erase in the colour in force
inline constexpr std::string_view ownScreen = "\x1b[?1049h";     // the alternate screen: the shell's stays
inline constexpr std::string_view shellScreen = "\x1b[?1049l";   // as it was, scrollback included
inline constexpr std::string_view pushTitle = "\x1b[22;0t";
inline constexpr std::string_view popTitle = "\x1b[23;0t";
inline constexpr std::string_view hideCursor = "\x1b[?25l";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view cutLongRows = "\x1b[?7l"; // autowrap off
inline constexpr std::string_view wrapLongRows = "\x1b[?7h";
inline constexpr std::string_view resetColours = "\x1b[0m";

// The game's colours in 24 bits, as colourOf selects them on a terminal of true colour and as a console
// that cannot take the sequences sets them in its palette.
struct Shade {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};
inline constexpr Shade blackShade{0, 0, 0};
inline constexpr Shade darkGreenShade{0, 80, 0};
inline constexpr Shade darkRedShade{160, 0, 0};
inline constexpr Shade darkYellowShade{220, 200, 0};

// Selects one of the game's colours in the shades the terminal shows best: the console's own dark
// yellow with 8 colours, lighter shades with more, where every line reads at a good contrast.
// A fixed string, so a signal handler may write it.
const char* colourOf(ColourAttribute attribute, ColourDepth depth);

// Sets the window's title.
std::string windowTitle(std::string_view title);

} // namespace kestrava::sequences
