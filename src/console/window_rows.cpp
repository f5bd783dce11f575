// Letters placed on wrapping rows: full rows go on at the next row's start, and a wide letter is never
// split across two rows.
#include "console/window_rows.hpp"

namespace kestrava {

WindowSpot letterStart(WindowSpot at, int columns, std::size_t windowColumns) {
    // A zero-width letter is drawn on the one before it, wherever that stands.
    if (columns > 0 && windowColumns > 0 && at.column > 0 &&
        at.column + static_cast<std::size_t>(columns) > windowColumns) {
        return {at.row + 1, 0};
    }
    return at;
}

WindowSpot afterLetter(WindowSpot at, int columns, std::size_t windowColumns) {
    WindowSpot end = letterStart(at, columns, windowColumns);
    end.column += static_cast<std::size_t>(columns);
    return end;
}

} // namespace kestrava
