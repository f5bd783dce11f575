// Where letters land on a terminal window whose long rows wrap, as an xterm-like terminal places them.
#pragma once

#include <cstddef>

namespace kestrava {

// A cursor's place, counted from the row where some text began. A column equal to the window's width
// means the row is full: the cursor waits at its end and the next letter starts the next row.
struct WindowSpot {
    std::size_t row = 0;
    std::size_t column = 0;

    bool operator==(const WindowSpot&) const = default;
};

// Where a letter `columns` wide is drawn from `at` on a window `windowColumns` wide (0: rows never
// wrap): on the next row when the row is full or a wide letter does not fit in what is left of it.
WindowSpot letterStart(WindowSpot at, int columns, std::size_t windowColumns);

// Where the cursor stands once that letter is drawn.
WindowSpot afterLetter(WindowSpot at, int columns, std::size_t windowColumns);

} // namespace kestrava
