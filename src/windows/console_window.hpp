// The Windows console's window as a whole: emptied, coloured with the game's shades, and whether it
// closes with the game.
#pragma once

#include "windows/change_record.hpp"

#include <windows.h>

#include <array>

namespace kestrava {

// The terminal edition's 24-bit shades of the game's colours, for the palette entries they use.
extern const std::array<change_record::PaletteEntry, 4> gameShades;

// Started by double-click, the game is its console's only process, and the window closes with it. A
// console the player does not see as a window of its own (a terminal wine draws it on) stays.
bool windowClosesWithGame();

// What "cls" does: blanks in the window's colours everywhere, the cursor at the top left.
void blankWindow(HANDLE output);

// Each line of `text` cut to the columns left on its row, for a console with wrapping off: the rest of
// a long row would otherwise pile up in its last column.
std::wstring cutToRows(std::wstring_view text, SHORT cursorColumn, SHORT columns);

} // namespace kestrava
