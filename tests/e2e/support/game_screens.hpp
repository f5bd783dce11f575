// What the end-to-end tests look for on the player's screen, and the way to the class prompt.
#pragma once

#include "game_process.hpp"

#include <string_view>

namespace kestrava::e2e {

inline constexpr std::string_view keyPrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";
inline constexpr std::string_view classPrompt = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): ";
inline constexpr std::string_view resetColours = "\x1b[0m";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view hideCursor = "\x1b[?25l";
// The game's own screen with the cursor hidden, then the window in black on dark yellow (8 colours).
inline constexpr std::string_view ownScreen = "\x1b[?1049h\x1b[?25l";
inline constexpr std::string_view clearWindow = "\x1b[H\x1b[2J";
// Everything given back at the end: the game's screen emptied, the shell's screen and title, long rows
// wrapped, the cursor, colours.
inline constexpr std::string_view givenBackForGood =
    "\x1b[0m\x1b[H\x1b[2J\x1b[?1049l\x1b[23;0t\x1b[?7h\x1b[?25h\x1b[0m";
// The same while suspended by Ctrl-Z: the title too is the shell's while the game is stopped.
inline constexpr std::string_view givenBackForNow = givenBackForGood;

// From the first screen to the class prompt: the recommendation, the banner and four intro screens.
void playToClassPrompt(TerminalSession& game);
// Line editing and echo back on; the last control sequences written leave the game's screen, wrap long
// rows, show the cursor and reset the colours, and nothing takes them again.
void expectTerminalGivenBack(const TerminalSession& game);
// The output without the cursor shown and hidden around every prompt, for matching what was written.
std::string withoutCursorSwitches(std::string_view output);

} // namespace kestrava::e2e
