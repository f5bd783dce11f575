// The signals that concern the player's terminal: every signal that ends the game gives it back first,
// Ctrl-Z gives it to the shell until the game comes back to the foreground, a resize asks for a repaint.
#pragma once

namespace kestrava::terminal_signals {

// Installs the handlers; `terminalFd` is the terminal whose foreground job may hold it (-1 for none),
// `resizes`: the screen is drawn again when the window is resized.
void install(int terminalFd, bool resizes);
// Before the game writes to the terminal or waits on it: while the shell holds it for now and the game
// is not the foreground job (continued with `bg`), the game stops, as a background job that writes to
// its terminal is stopped, and goes on once it is back in the foreground with the terminal taken again.
void awaitForeground();

} // namespace kestrava::terminal_signals
