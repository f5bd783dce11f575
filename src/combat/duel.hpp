// One duel between the hero and the opponent that the latest selection drew.
#pragma once

#include "characters/character.hpp"

namespace kestrava {

// Fights exchanges until one side has no health, settles the experience, then gives the hero back
// the health it started with. The hero is the class character that chosenClass names.
void fightDuel(Character& punk, Character& korpo, Character& nomad);

} // namespace kestrava
