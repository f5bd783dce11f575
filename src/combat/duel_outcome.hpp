// The end of a duel: experience won or lost, against the stage threshold.
#pragma once

#include "characters/character.hpp"

#include <cstdint>

namespace kestrava {

// Each takes the generator's next number; `worth` is the opponent's experience, at least 2.
void settleWin(Character& hero, std::int32_t worth);
// Experience never falls below 0.
void settleLoss(Character& hero, std::int32_t worth);

} // namespace kestrava
