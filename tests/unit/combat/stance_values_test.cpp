// Stance values: the share of a stat that one roll brings, in single precision.
#include "combat/stance_values.hpp"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

struct DefenceCase {
    float stat;
    std::int32_t roll;
    float value;
};

// From the cases, the value is stat × (100 + roll) / 100. For example, 10 at -25 gives 7.5 and 15
// at -33 gives 10.05, while a zero stat stays 0 at every roll. EXPECT_EQ asks for the exact
// single-precision result.
TEST(StanceValues, DefenceKeepsHalfToNinetyNinePercentOfTheStat) {
    const DefenceCase cases[] = {
        {10, -25, 7.5f}, {10, -50, 5}, {10, -1, 9.9f}, {0, -50, 0}, {0, -1, 0}, {15, -33, 10.05f},
    };
    for (const DefenceCase& c : cases) {
        EXPECT_EQ(defenceValueFor(c.stat, c.roll), c.value) << c.stat << " at " << c.roll;
    }
}

struct AttackCase {
    float baseAttack;
    float bonus;
    std::int32_t roll;
    float value;
};

// Only the base is scaled, and the bonus is added whole. For example, base 10 at -50 gives 5, plus
// bonus 3 gives 8; 10 at -1 gives 9.9, plus 120 gives 129.9.
TEST(StanceValues, AttackShiftsOnlyTheBaseAndKeepsTheWholeBonus) {
    const AttackCase cases[] = {
        {10, 3, -50, 8}, {10, 3, -1, 12.9f}, {10, 120, -50, 125}, {10, 120, -1, 129.9f}, {10, 0, -44, 5.6f},
    };
    for (const AttackCase& c : cases) {
        EXPECT_EQ(attackValueFor(c.baseAttack, c.bonus, c.roll), c.value)
            << c.baseAttack << " + " << c.bonus << " at " << c.roll;
    }
}

TEST(StanceValues, EachKindSelectsItsOwnStats) {
    // Each stat gets a different number, so a kind that reads a neighbouring field fails at once.
    const Character fighter("Nomad", 1, 90, 1, 2, 3, 10, 4, 5, 6, 0);
    EXPECT_EQ(defenceStatOf(fighter, Melee), 1);
    EXPECT_EQ(defenceStatOf(fighter, Ranged), 2);
    EXPECT_EQ(defenceStatOf(fighter, Hacking), 3);
    EXPECT_EQ(attackBonusOf(fighter, Melee), 4);
    EXPECT_EQ(attackBonusOf(fighter, Ranged), 5);
    EXPECT_EQ(attackBonusOf(fighter, Hacking), 6);
}

} // namespace
} // namespace kestrava
