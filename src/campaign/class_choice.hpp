// The three class characters and the player's choice of hero among them.
#pragma once

#include "characters/character.hpp"

namespace kestrava {

// Held in menu order; the hero is the one that chosenClass names.
struct ClassCharacters {
    Character punk;
    Character korpo;
    Character nomad;
};

ClassCharacters buildClassCharacters();
// Asks until the player types 1, 2 or 3 and leaves the answer in chosenClass.
void chooseClass();
Character& heroOf(ClassCharacters& classes);

} // namespace kestrava
