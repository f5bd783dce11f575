// Stance values, in single precision, one rounding per step so that every build gets the same numbers.
#include "combat/stance_values.hpp"

#include "combat/game_random.hpp"

namespace kestrava {

std::int32_t drawEffectivenessRoll() {
    // 0 to 32767 modulo 50 is 0 to 49, and minus 50 gives -50 to -1; for example, 32767 % 50 = 17
    // gives -33.
    return nextRandom() % 50 - 50;
}

float defenceValueFor(float defenceStat, std::int32_t effectivenessRoll) {
    // The multiply and the divide are separate float steps; with stat 10 and roll -33, the shift
    // is -330, the share -3.3 and the result 6.7.
    const float shift = static_cast<float>(effectivenessRoll) * defenceStat;
    const float share = shift / 100;
    return share + defenceStat;
}

float attackValueFor(float baseAttack, float bonus, std::int32_t effectivenessRoll) {
    // Only baseAttack is scaled by the roll, and the bonus counts in full: base 10, bonus 5 and
    // roll -50 give 15 - 5 = 10.
    const float full = baseAttack + bonus;
    const float shift = static_cast<float>(effectivenessRoll) * baseAttack;
    const float share = shift / 100;
    return share + full;
}

float defenceStatOf(const Character& fighter, CombatKind kind) {
    switch (kind) {
    case Melee:
        return fighter.meleeDefence;
    case Ranged:
        return fighter.rangedDefence;
    // Any kind other than Melee or Ranged falls through to the hacking stat.
    default:
        return fighter.hackDefence;
    }
}

float attackBonusOf(const Character& fighter, CombatKind kind) {
    switch (kind) {
    case Melee:
        return fighter.meleeAttack;
    case Ranged:
        return fighter.rangedAttack;
    default:
        return fighter.hackAttack;
    }
}

} // namespace kestrava
