// The opponent roster and the fighters built from it.
#include "combat/opponent_roster.hpp"
#include "support/golden.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

// Entries 1 to 9 form three tiers of Punk, Korpo and Nomad. For example, entry 8 has level (8 − 1)
// / 3 + 1 = 3, position 1 (Korpo), health 80 × 3 = 240 and experience 300.
TEST(OpponentRoster, ThreeTiersOfPunkKorpoNomadGrowingWithTheLevel) {
    const char* const names[] = {"Punk", "Korpo", "Nomad"};
    const float healthPerLevel[] = {100, 80, 90};
    for (std::int32_t entry = 1; entry <= 9; ++entry) {
        const Character opponent = makeOpponent(entry);
        const std::int32_t level = (entry - 1) / 3 + 1;
        const int positionInTier = (entry - 1) % 3;
        EXPECT_EQ(opponent.name, names[positionInTier]) << entry;
        EXPECT_EQ(opponent.level, level) << entry;
        EXPECT_EQ(opponent.health, healthPerLevel[positionInTier] * static_cast<float>(level)) << entry;
        EXPECT_EQ(opponent.experience, 100 * level) << entry;
        EXPECT_EQ(opponent.baseAttack, 10) << entry;
    }
}

// The Nomad of entry 9 has different values in each field, so two swapped fields would fail here.
// Its per-duel values, attackValue and effectivenessRoll, start at 0.
TEST(OpponentRoster, EachValueLandsInItsOwnField) {
    const Character nomad = makeOpponent(9);
    EXPECT_EQ(nomad.meleeDefence, 7);
    EXPECT_EQ(nomad.rangedDefence, 15);
    EXPECT_EQ(nomad.hackDefence, 5);
    EXPECT_EQ(nomad.meleeAttack, 12);
    EXPECT_EQ(nomad.rangedAttack, 15);
    EXPECT_EQ(nomad.hackAttack, 10);
    EXPECT_EQ(nomad.attackValue, 0);
    EXPECT_EQ(nomad.effectivenessRoll, 0);
    EXPECT_EQ(makeOpponent(7).meleeAttack, 120);
}

// Every value of the roster as the player reads it, entry by entry.
TEST(OpponentRosterGolden, AllNineSheets) {
    std::string sheets;
    // Each sheet is recorded on its own and joined to the rest, then all nine are compared with
    // one golden file.
    for (std::int32_t entry = 1; entry <= 9; ++entry) {
        sheets += testing::recordGame("", [entry] { makeOpponent(entry).showSheet(); });
    }
    testing::expectMatchesGolden("opponent_sheets", sheets);
}

} // namespace
} // namespace kestrava
