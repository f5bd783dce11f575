// What the game changes on the player's console, and giving it back on every way out: the normal end,
// end of input, Ctrl+C, Ctrl+Break and closing the window.
#pragma once

#include <windows.h>

namespace kestrava::console_state {

// Remembers the console's modes, text attribute and title, takes input as key events (Ctrl+C stays a
// signal) and installs the control handler that gives everything back.
void take(HANDLE input, bool inputIsConsole, HANDLE output, bool outputIsConsole);
// Modes, title and colours back as they were; from any thread, and more than once.
void giveBack() noexcept;
// Every cell of the window takes this attribute, its text kept, as the command "color" does.
void fillWindowAttribute(HANDLE output, WORD attribute);
// The whole window was recoloured, so giving back recolours it too.
void noteWindowColoured();

// Held around every change to the console: the control handler's thread gives the console back
// between two of the game's writes, never in the middle of one, and nothing is written after it.
class OutputLock {
  public:
    OutputLock();
    ~OutputLock();
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

    bool consoleGivenBack() const;
};

} // namespace kestrava::console_state
