// What the game changes on the player's terminal, and giving it back on every way out:
// a normal end, end of input, Ctrl-C, SIGTERM, a hang-up, and while suspended by Ctrl-Z.
#pragma once

#include "console/console.hpp"

namespace kestrava::terminal_state {

// Remembers the terminal's modes (when input is a terminal) and installs the signal handlers.
void take(bool inputIsTerminal, bool colours);
// Modes back as they were and colours reset; safe to call from a signal handler, and more than once.
void giveBack() noexcept;

// Line editing and echo off for a single key press, and back on.
void enterKeyMode();
void leaveKeyMode();
// The colour now in force, re-applied after a suspension.
void noteColour(ColourAttribute attribute);

// The control sequence that selects a colour.
const char* colourSequence(ColourAttribute attribute);

} // namespace kestrava::terminal_state
