// What the game changes on the player's console, and giving it back on every way out: the normal end,
// end of input, Ctrl+C, Ctrl+Break, closing the window and an escaping error.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>

namespace kestrava::change_record {

// One of the console's sixteen colours and the shade it is to show.
struct PaletteEntry {
    int index;
    COLORREF shade;
};

// Takes input as key events (Ctrl+C stays a signal) and installs the control handler that gives
// everything back.
void take(HANDLE input, bool inputIsConsole);
// Every change undone, the last first; from any thread, and more than once.
void giveBack() noexcept;

// The changes below are made under an OutputLock, and each one records how to undo it when it is made.

// A screen buffer of the game's own, shown in place of the player's `output`, which waits behind it as it
// was, its scrollback included: as large and in the same colours, its window at the top, with line ends
// and wrapping as the game expects. Returns the buffer to write to, `output` itself where the console
// makes no other. Changes to the game's buffer go with it; only its palette is given back.
HANDLE takeOwnBuffer(HANDLE output);
// Long rows wrap onto the next row, or stop at the buffer's right edge.
void setWrapping(HANDLE output, bool wrap);
void setTitle(std::wstring_view title);
void setTextAttribute(HANDLE output, WORD attribute);
// Every cell of the buffer takes this attribute, its text kept, as the command "color" does.
void fillWindowAttribute(HANDLE output, WORD attribute);
// Buffer and window at least `columns` wide where the console lets a program size them and the screen
// has room; false where they stay as they are.
bool widenTo(HANDLE output, SHORT columns);
// Sets these entries of the console's palette for the session; false where the console keeps its own.
bool setPaletteEntries(HANDLE output, std::span<const PaletteEntry> entries);
// Takes output sequences (24-bit colours among them) if the console interprets them, rather than
// showing them as text; false, and nothing changed, where it does not.
bool takeTerminalSequences(HANDLE output, std::string_view resetColours);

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

} // namespace kestrava::change_record
