// Drawing the next opponent from the tiers that the hero's level opens.
#include "characters/game_state.hpp"
#include "combat/game_random.hpp"
#include "combat/opponent_roster.hpp"
#include "combat/opponent_selection.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kestrava {
namespace {

using testing::fixedClock;
using testing::recordGame;

// Only the level varies from hero to hero; every other stat stays fixed, so a draw depends only on
// the level and the clock.
Character heroAtLevel(std::int32_t level) {
    return Character("Punk", level, 100, 10, 5, 0, 10, 10, 3, 0, 0);
}

// With the clock fixed at 1007 the draw repeats on every run, so the whole transcript can be
// pinned: a key wait before the prompt, one after it, and one after the sheet, each followed by a
// clear.
TEST(OpponentSelection, ThreeKeyWaitsAndTheDrawnSheet) {
    const Character hero = heroAtLevel(3);
    EXPECT_EQ(recordGame(
                  "", [&] { selectOpponent(hero); }, fixedClock(1007)),
              "<key>\n<clear>\n"
              "Wciśnij dowolny klawisz aby wybrać wroga do kolejnego pojedynku: \n\n"
              "<key>\n<clear>\n"
              "Wybrano Ci przeciwnika... \n\n"
              "==================================================\n"
              "TWÓJ WRÓG TO: \n"
              "==================================================\n"
              "Punk (poziom 3.)\n"
              "\n"
              "300 punktów życia\n"
              "12 punktów obrony przed atakiem w zwarciu\n"
              "9 punktów obrony przed atakiem na dystans\n"
              "5 punktów obrony przed hakowaniem\n"
              "\n"
              "10 punktów podstawowego ataku\n"
              "120 punktów ataku w zwarciu\n"
              "10 punktów ataku z dystansu\n"
              "12 punktów hakowania\n"
              "==================================================\n"
              "\n\n"
              "<key>\n<clear>\n");
}

// The sheet makeOpponent builds for one roster entry, recorded on its own so it can be searched
// for inside a whole selection transcript.
std::string sheetOf(std::int32_t entry) {
    return recordGame("", [entry] { makeOpponent(entry).showSheet(); });
}

// The duel builds its opponent from opponentRoll, so the sheet shown must be that entry's.
TEST(OpponentSelection, EachLevelOpensItsTierAndKeepsTheLowerOnes) {
    // Level L opens three entries per level, so it may draw entries 1 to 3L. For example, level 2
    // must stay within 1..6 and show all six over the 600 clock seconds tried.
    for (std::int32_t level = 1; level <= 3; ++level) {
        const Character hero = heroAtLevel(level);
        std::set<std::int32_t> drawn;
        for (std::time_t second = 0; second < 600; ++second) {
            const std::string shown = recordGame(
                "", [&] { selectOpponent(hero); }, fixedClock(second));
            // opponentRoll is left behind by selectOpponent, so it is read after the recorded run
            // and stands for the entry the duel will use.
            const std::int32_t entry = opponentRoll;
            drawn.insert(entry);
            ASSERT_GE(entry, 1);
            ASSERT_LE(entry, 3 * level);
            EXPECT_NE(shown.find(sheetOf(entry)), std::string::npos) << "entry " << entry << " shown as\n"
                                                                     << shown;
        }
        // Counting distinct entries proves that every opened entry comes up, lower tiers included,
        // not merely that none falls out of range.
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(3 * level)) << "level " << level;
    }
}

// The draw is seeded from the clock, so one second must give one entry however far the generator
// was advanced in between.
TEST(OpponentSelection, SameSecondDrawsTheSameEntry) {
    const Character hero = heroAtLevel(3);
    for (std::time_t second = 0; second < 50; ++second) {
        std::int32_t first = 0;
        recordGame(
            "",
            [&] {
                selectOpponent(hero);
                first = opponentRoll;
                // Whatever the generator gave meanwhile, the re-seed starts it over.
                nextRandom();
                nextRandom();
                selectOpponent(hero);
            },
            fixedClock(second));
        // opponentRoll now holds the second selection's entry, which must equal the first one's.
        EXPECT_EQ(opponentRoll, first) << "second " << second;
    }
}

} // namespace
} // namespace kestrava
