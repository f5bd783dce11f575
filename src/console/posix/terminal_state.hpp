// What the game changes on the player's terminal, and giving it back on every way out: a normal end,
// end of input, an escaping error, every signal that ends the game, and while suspended by Ctrl-Z.
#pragma once

namespace kestrava::terminal_state {

struct Setup {
    bool inputIsTerminal;   // its modes are remembered and given back
    bool keyModeThroughout; // key mode from now to the end: the game reads keys and edits lines itself
    bool controlSequences;  // output is a terminal that understands them: its own screen, cursor, colours
};

// Remembers the terminal's modes, installs the signal handlers and, where wanted, enters key mode.
void take(const Setup& setup);
// Everything back as it was: line mode and echo, the shell's screen and title, colours reset, the
// cursor shown, long rows wrapped. Safe to call from a signal handler, and more than once. Gives up
// writing after a short while when the terminal takes no output, so a stalled terminal never keeps
// the game from ending.
void giveBack() noexcept;

// Key mode around one key wait, where the game does not keep it throughout.
void enterKeyMode();
void leaveKeyMode();

void noteTitlePushed();
// The game's own screen with the cursor hidden; the shell's screen waits behind it.
void enterOwnScreen();
// Shown while the game waits for the player, hidden otherwise.
void setCursorShown(bool shown);
bool cursorShown();
// The colour now in force (a fixed control sequence), re-applied after a suspension.
void noteColour(const char* sequence);

// Readable when the window was resized or the game came back from Ctrl-Z: waits watch it beside the
// keyboard, so a request that comes just before a wait starts is not missed.
int repaintWakeUp();
// True once after such a request: the screen must be drawn again.
bool takeRepaintRequest();

} // namespace kestrava::terminal_state
