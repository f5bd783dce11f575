// Level advancement between two stages: the health grows and the player spends skill points.
#pragma once

#include "characters/character.hpp"

namespace kestrava {

// The hero's level must already be the new one, 2 or 3: the health is scaled by level / (level - 1).
// Returns once all level x 10 points are spent, with the console cleared.
void levelUp(Character& hero);

} // namespace kestrava
