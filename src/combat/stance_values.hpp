// What share of a fighter's stats an attack or a defence brings to one strike.
#pragma once

#include "characters/character.hpp"

#include <cstdint>

namespace kestrava {

// A percentage shift from -50 to -1, drawn from the generator's next number.
std::int32_t drawEffectivenessRoll();

// The defence stat shifted by the roll: 50 % to 99 % of it.
float defenceValueFor(float defenceStat, std::int32_t effectivenessRoll);
// The base attack shifted by the roll, plus the whole bonus of the kind.
float attackValueFor(float baseAttack, float bonus, std::int32_t effectivenessRoll);

// The stats that a kind (1, 2 or 3) selects.
float defenceStatOf(const Character& fighter, CombatKind kind);
float attackBonusOf(const Character& fighter, CombatKind kind);

} // namespace kestrava
