// The opponent selection screens and the draw of the roster entry.
#include "combat/opponent_selection.hpp"

#include "characters/game_state.hpp"
#include "combat/game_random.hpp"
#include "combat/opponent_roster.hpp"
#include "console/operations.hpp"

namespace kestrava {
namespace {

void waitAndClear() {
    waitForKey();
    clearScreen();
}

} // namespace

void selectOpponent(const Character& hero) {
    waitAndClear();
    reseedFromClock();
    writeLine("Wciśnij dowolny klawisz aby wybrać wroga do kolejnego pojedynku: ", 2);
    waitAndClear();
    writeLine("Wybrano Ci przeciwnika... ", 2);
    // Each level opens one more tier of three; the lower tiers stay in the pool.
    opponentRoll = nextRandom() % (3 * hero.level) + 1;
    const Character opponent = makeOpponent(opponentRoll);
    writeLine(sheetSeparator);
    writeLine("TWÓJ WRÓG TO: ");
    opponent.showSheet();
    waitAndClear();
}

} // namespace kestrava
