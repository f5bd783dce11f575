// Drawing the hero's next opponent and presenting it.
#pragma once

#include "characters/character.hpp"

namespace kestrava {

// Draws a roster entry among those the hero's level opens, records it in opponentRoll and shows the
// opponent's sheet, with a key wait before, between and after.
void selectOpponent(const Character& hero);

} // namespace kestrava
