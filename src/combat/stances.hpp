// The stances of one strike: the hero's chosen at a prompt, the opponent's drawn at random.
#pragma once

#include "characters/character.hpp"

#include <string_view>

namespace kestrava {

// Heads the hero's confirmed stance and closes every strike of a duel.
inline constexpr std::string_view strikeSeparator =
    "+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++";

// Each operation re-seeds the generator from the clock before its draws.
// The hero's: asks for a kind until the player types 1, 2 or 3, then confirms it on a cleared screen.
void chooseAttack(Character& hero);
void chooseDefence(Character& hero);
// The opponent's: draws a kind and reports it between two empty lines.
void rollDefence(Character& opponent);
void rollAttack(Character& opponent);

} // namespace kestrava
