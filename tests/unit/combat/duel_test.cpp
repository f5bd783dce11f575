// Whole duels: exchanges, parry and damage, colours, and the experience at the end.
#include "campaign/class_choice.hpp"
#include "characters/game_state.hpp"
#include "combat/duel.hpp"
#include "combat/opponent_roster.hpp"
#include "combat/opponent_selection.hpp"
#include "combat/stage_threshold.hpp"
#include "support/golden.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace kestrava {
namespace {

using testing::expectMatchesGolden;
using testing::fixedClock;
using testing::occurrences;
using testing::recordGame;

Character& classCharacter(ClassCharacters& classes, std::int32_t menuNumber) {
    Character* const byMenuNumber[] = {&classes.punk, &classes.korpo, &classes.nomad};
    return *byMenuNumber[menuNumber - 1];
}

// The three class characters, with a hero of the test's making in the place that heroClass names.
struct Arena {
    Arena(std::int32_t heroClass, const Character& hero) : heroClass(heroClass) { this->hero() = hero; }

    Character& hero() { return classCharacter(classes, heroClass); }

    // Called inside a recording, which sets the run's shared numbers afresh.
    void fight(std::int32_t entry) {
        chosenClass = heroClass;
        opponentRoll = entry;
        fightDuel(classes.punk, classes.korpo, classes.nomad);
    }

    // Records the duel against roster entry `entry`.
    std::string recordFight(std::int32_t entry, const std::string& typedLines, GameClock clock) {
        return recordGame(
            typedLines, [&] { fight(entry); }, std::move(clock));
    }

    std::int32_t heroClass;
    ClassCharacters classes = buildClassCharacters();
};

// A Punk whose melee bonus of 100 beats any level-1 opponent in one strike; its hacking bonus is 0.
Character heavyPunk() {
    return Character("Punk", 1, 100, 500, 500, 0, 10, 100, 3, 0, 0);
}

// Every switch to a hit or hurt colour covers one line and is undone right after its line end.
void expectColoursCoverOneLineEach(std::string_view transcript) {
    std::size_t coloured = 0;
    for (auto at = transcript.find("<colour "); at != std::string_view::npos;
         at = transcript.find("<colour ", at + 1)) {
        const std::string_view rest = transcript.substr(at);
        if (rest.starts_with("<colour base>")) {
            continue;
        }
        ++coloured;
        ASSERT_TRUE(rest.starts_with("<colour hit>") || rest.starts_with("<colour hurt>")) << rest;
        const auto lineEnd = rest.find('\n');
        const auto nextToken = rest.find('<', 1);
        EXPECT_LT(lineEnd, nextToken) << rest;
        EXPECT_TRUE(rest.substr(lineEnd + 1).starts_with("<colour base>")) << rest;
    }
    EXPECT_EQ(occurrences(transcript, "<colour base>"), coloured);
}

// A duel that must match its golden transcript, and the hero it leaves behind.
void expectDuel(const std::string& golden, const std::string& transcript, const Character& hero,
                std::int32_t experience, float health) {
    expectMatchesGolden(golden, transcript);
    expectColoursCoverOneLineEach(transcript);
    EXPECT_EQ(hero.experience, experience);
    EXPECT_EQ(hero.health, health);
}

// A level-1 hero meets the Punk of entry 1 (defending against melee at second 1007) and wins with
// one strike that is parried but still larger than the 100 health left.
TEST(DuelGolden, WonWithOneStrikeRightAfterTheSelection) {
    Arena arena(1, heavyPunk());
    const std::string transcript = recordGame(
        "1\n",
        [&] {
            selectOpponent(arena.hero());
            arena.fight(opponentRoll);
        },
        fixedClock(1007));
    expectDuel("duel_won_with_one_strike", transcript, arena.hero(), 128, 100);
    EXPECT_EQ(opponentRoll, 1);
}

// A level-3 Korpo meets the Punk of entry 7, which strikes in melee (at second 1008) for more than
// the Korpo's 80 health; the Korpo's melee defence of 0 parries none of it.
TEST(DuelGolden, LostToAStrikeLargerThanTheHealthLeft) {
    Character korpo = buildClassCharacters().korpo;
    korpo.level = 3;
    korpo.experience = 900;
    Arena arena(2, korpo);
    const std::string transcript = arena.recordFight(7, "2\n1\n", fixedClock(1008));
    expectDuel("duel_lost", transcript, arena.hero(), 676, 80);
}

// At second 1016 the Korpo of entry 2 defends against hacking and strikes with it, and both sides
// draw a roll of -44: the hero's hacking attack equals the Korpo's hacking defence, a remainder of 0.
// The hero's melee and ranged defences of 500 do nothing against hacking.
TEST(DuelGolden, ExactParryMissesAndAnUnmatchedDefenceStopsNothing) {
    Arena arena(1, heavyPunk());
    const std::string transcript = arena.recordFight(2, "3\n1\n1\n", fixedClock(1016));
    expectDuel("duel_exact_parry_and_unmatched_defence", transcript, arena.hero(), 165, 100);
}

struct ClampCase {
    std::int32_t experienceBefore;
    const char* lastLine;
};

// At second 1059 the Nomad of entry 3 strikes at range for more than 5 health and the loss is 60.
TEST(Duel, LostExperienceStopsAtZeroAndThenLeavesTheLossUnsaid) {
    const ClampCase cases[] = {
        {30, "Przegrałeś to starcie...\n\nPosiadasz obecnie 0 / 300 punktów doświadczenia.\n\n"},
        {60,
         "Przegrałeś to starcie...\n\nStraciłeś 60 punktów doświadczenia. Posiadasz obecnie 0 / 300 punktów "
         "doświadczenia.\n\n"},
        {61,
         "Przegrałeś to starcie...\n\nStraciłeś 60 punktów doświadczenia. Posiadasz obecnie 1 / 300 punktów "
         "doświadczenia.\n\n"},
    };
    for (const ClampCase& c : cases) {
        Character korpo = buildClassCharacters().korpo;
        korpo.health = 5;
        korpo.experience = c.experienceBefore;
        Arena arena(2, korpo);
        const std::string transcript = arena.recordFight(3, "1\n1\n", fixedClock(1059));
        EXPECT_TRUE(std::string_view(transcript).ends_with(c.lastLine)) << transcript;
        EXPECT_EQ(arena.hero().experience, c.experienceBefore == 30 ? 0 : c.experienceBefore - 60);
        EXPECT_EQ(arena.hero().health, 5);
    }
}

TEST(Duel, HeroWithoutHealthLosesWithoutStriking) {
    Character nomad = buildClassCharacters().nomad;
    nomad.health = 0;
    nomad.experience = 500;
    Arena arena(3, nomad);
    const std::string transcript = arena.recordFight(1, "", fixedClock(1000));
    EXPECT_TRUE(transcript.starts_with("Przegrałeś to starcie...\n\nStraciłeś ")) << transcript;
    EXPECT_EQ(occurrences(transcript, "\n"), 4u) << transcript;
    EXPECT_EQ(arena.hero().health, 0);
}

// Many duels on a moving clock, the player always answering melee: whatever the draws, each duel ends,
// keeps its pauses and colours, settles the experience within its range and touches only the hero.
TEST(Duel, EveryDuelEndsAndSettlesWithinTheRules) {
    std::string alwaysMelee;
    for (int line = 0; line < 400; ++line) {
        alwaysMelee += "1\n";
    }
    int wins = 0;
    int losses = 0;
    for (std::int32_t run = 0; run < 90; ++run) {
        const std::int32_t heroClass = run % 3 + 1;
        const std::int32_t entry = run / 10 % 9 + 1;
        // Strong enough for the lower tiers, too weak for the highest.
        const Character hero("Nomad", 3, 200, 10, 10, 10, 10, 25, 25, 25, run * 7);
        Arena arena(heroClass, hero);
        ClassCharacters before = arena.classes;
        const std::string transcript =
            arena.recordFight(entry, alwaysMelee, testing::steppedClock(5000 + 13 * run));
        SCOPED_TRACE(transcript);

        ASSERT_EQ(transcript.find("<input ended>"), std::string::npos);
        expectColoursCoverOneLineEach(transcript);
        const std::size_t exchanges = occurrences(transcript, "Wybierz sposób ataku");
        const bool won = transcript.find("Wygrałeś to starcie...") != std::string::npos;
        (won ? wins : losses) += 1;
        EXPECT_EQ(occurrences(transcript, "<pause 500>"), 6 * exchanges - (won ? 3 : 0));
        EXPECT_EQ(occurrences(transcript, "<pause"), occurrences(transcript, "<pause 500>"));
        EXPECT_EQ(occurrences(transcript, "Wybierz sposób obrony"), won ? exchanges - 1 : exchanges);

        const Character& after = arena.hero();
        const std::int32_t worth = makeOpponent(entry).experience;
        const std::int32_t change = after.experience - hero.experience;
        if (won) {
            EXPECT_GE(change, worth + 1);
            EXPECT_LE(change, 2 * worth);
        } else {
            EXPECT_TRUE(after.experience == 0 || change <= -(worth / 2 + 1)) << change;
            EXPECT_GE(change, -worth);
        }
        EXPECT_EQ(after.health, hero.health);
        for (std::int32_t other = 1; other <= 3; ++other) {
            if (other != heroClass) {
                EXPECT_EQ(classCharacter(arena.classes, other).experience,
                          classCharacter(before, other).experience);
                EXPECT_EQ(classCharacter(arena.classes, other).attackChoice, 0);
            }
        }
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

} // namespace
} // namespace kestrava
