// The two numbers that tie one run together: who the hero is and whom the hero fights next.
#pragma once

#include "characters/character.hpp"

#include <cstdint>

namespace kestrava {

// The hero's class by its menu number: 1 Punk, 2 Korpo, 3 Nomad (0 before the class choice).
extern std::int32_t chosenClass;
// The roster entry, 1 to 9, of the opponent drawn by the latest selection.
extern std::int32_t opponentRoll;

// The hero among the three class characters, by chosenClass.
Character& heroAmong(Character& punk, Character& korpo, Character& nomad);

} // namespace kestrava
