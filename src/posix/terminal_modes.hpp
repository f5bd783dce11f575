// The keyboard terminal's modes: the ones the game found, and key mode, made from them.
#pragma once

#include <termios.h>

namespace kestrava::terminal_modes {

// Key mode made from the modes found: keys come one at a time and unechoed, and every flag the game
// relies on is set whatever the player left on (`stty raw`, `-opost`, `-isig`): line ends start their
// row at the left edge, Ctrl-C and Ctrl-Z send their signals, Enter comes as a line end, letters keep
// all eight bits. Everything else stays as found.
termios keyModeOf(const termios& found);

// Remembers the modes of the terminal on standard input; false where input is no terminal. Where the
// terminal's signal keys reach another session (`terminalSignals` false), key mode leaves them to the game.
bool find(bool terminalSignals);
// Both do nothing where no modes were found; safe in a signal handler.
void enterKeyMode() noexcept;
void restoreFound() noexcept;

} // namespace kestrava::terminal_modes
