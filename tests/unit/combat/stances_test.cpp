// The hero's stance prompts and the opponent's drawn stances.
#include "combat/stance_values.hpp"
#include "combat/stances.hpp"
#include "console/operations.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string_view>

namespace kestrava {
namespace {

using testing::recordGame;

// The separator printed at the top of the cleared screen after each accepted answer.
constexpr std::string_view plusLine =
    "+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n";
constexpr std::string_view attackPrompt =
    "Wybierz sposób ataku w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): ";
constexpr std::string_view defencePrompt =
    "Wybierz sposób obrony w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): ";

// Concatenates the pieces in order; used both for expected transcripts and for typed input.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

// An answer accepted at once: its echo, then the confirmation on a cleared screen.
std::string acceptedAnswer(std::string_view prompt, std::string_view typedKind,
                           std::string_view confirmation) {
    // The recorded console marks each typed line as <typed "..."> and each clear as <clear>, so an
    // answer taken at once yields the echo, one clear, the separator and the confirmation.
    return joined({prompt, "<typed \"", typedKind, "\">\n<clear>\n", plusLine, confirmation});
}

// Every stat differs, so a kind that reads the wrong field shows.
Character distinctFighter() {
    return Character("Nomad", 1, 90, 11, 12, 13, 10, 21, 22, 23, 0);
}

// The roll a stance should hold when the generator was seeded with this second and drawn once.
std::int32_t rollAfterSeeding(std::time_t second) {
    seedRandom(static_cast<std::uint32_t>(second));
    return drawEffectivenessRoll();
}

// Traced: 0 and 4 are out of range and x is no number, so each gets one re-prompt. In "1 2" the 1
// answers the attack, and the 2 left on that line answers the first defence without a new echo.
// Then -1 and 12 are refused, and 3 answers the last defence.
TEST(HeroStances, WrongEntriesAreAskedAgainOncePerBadLine) {
    Character hero = distinctFighter();
    const std::string transcript = recordGame("0\n4\nx\n1 2\n-1\n12\n3\n", [&] {
        chooseAttack(hero);
        chooseDefence(hero);
        chooseDefence(hero);
    });
    EXPECT_EQ(transcript,
              joined({attackPrompt, "<typed \"0\">\n",                      //
                      "Dokonaj poprawnego wyboru ataku: <typed \"4\">\n",   //
                      "Dokonaj poprawnego wyboru ataku: <typed \"x\">\n",   //
                      "Dokonaj poprawnego wyboru ataku: <typed \"1 2\">\n", //
                      "<clear>\n", plusLine, "Wybrałeś atak wręcz.\n",      //
                      defencePrompt, "<clear>\n", plusLine, "Wybrałeś obronę w walce na dystans.\n",
                      defencePrompt, "<typed \"-1\">\n",                    //
                      "Dokonaj poprawnego wyboru tarczy: <typed \"12\">\n", //
                      "Dokonaj poprawnego wyboru tarczy: <typed \"3\">\n",  //
                      "<clear>\n", plusLine, "Wybrałeś obronę przeciw hakowaniu.\n"}));
    // Each call overwrites the choice, so the second defence's Hacking replaces the Ranged chosen
    // just before.
    EXPECT_EQ(hero.attackChoice, Melee);
    EXPECT_EQ(hero.defenceChoice, Hacking);
}

// One row per typed number: the confirmations it must print and the fields of distinctFighter that
// kind must read.
struct HeroKindCase {
    const char* typed;
    CombatKind kind;
    const char* attackConfirmation;
    float attackBonus;
    const char* defenceConfirmation;
    float defenceStat;
};

TEST(HeroStances, ConfirmTheKindAndValueItsStats) {
    const HeroKindCase cases[] = {
        {"1", Melee, "Wybrałeś atak wręcz.\n", 21, "Wybrałeś obronę w walce wręcz.\n", 11},
        {"2", Ranged, "Wybrałeś atak na dystans.\n", 22, "Wybrałeś obronę w walce na dystans.\n", 12},
        {"3", Hacking, "Wybrałeś hakowanie.\n", 23, "Wybrałeś obronę przeciw hakowaniu.\n", 13},
    };
    // Every case expects this one roll, so each recorded stance must draw it after the same
    // seeding.
    const std::int32_t roll = rollAfterSeeding(1000);
    for (const HeroKindCase& c : cases) {
        Character hero = distinctFighter();
        EXPECT_EQ(recordGame(joined({c.typed, "\n"}), [&] { chooseAttack(hero); }),
                  acceptedAnswer(attackPrompt, c.typed, c.attackConfirmation));
        EXPECT_EQ(hero.attackChoice, c.kind);
        EXPECT_EQ(hero.effectivenessRoll, roll);
        // The attack uses the base of 10 plus the kind's own bonus, and the defence uses the
        // kind's own defence stat, both shifted by the same roll.
        EXPECT_EQ(hero.attackValue, attackValueFor(10, c.attackBonus, roll));

        EXPECT_EQ(recordGame(joined({c.typed, "\n"}), [&] { chooseDefence(hero); }),
                  acceptedAnswer(defencePrompt, c.typed, c.defenceConfirmation));
        EXPECT_EQ(hero.defenceChoice, c.kind);
        EXPECT_EQ(hero.defenceValue, defenceValueFor(c.defenceStat, roll));
    }
}

TEST(HeroStances, RollIsDrawnBeforeThePlayerIsAsked) {
    // The clock moves on once the player has typed anything.
    auto typed = std::make_shared<bool>(false);
    // Reads 1000 until the console has handed out its first line, then 2000.
    const GameClock clock = [typed]() -> std::time_t { return *typed ? 2000 : 1000; };
    // Precondition: the two seconds must give different rolls, or a roll drawn after the answer
    // could not be told apart.
    ASSERT_NE(rollAfterSeeding(1000), rollAfterSeeding(2000));

    for (const auto stance : {chooseAttack, chooseDefence}) {
        *typed = false;
        Character hero = distinctFighter();
        // The first answer, 9, is refused, so a second prompt and read follow. By then the clock
        // reads 2000, so a roll drawn after asking would differ.
        RecordedConsole console([typed]() -> std::optional<std::string> {
            const bool first = !*typed;
            *typed = true;
            return first ? "9\n" : "1\n";
        });
        ScopedConsole installed(console.core);
        ScopedGameClock slowPlayer(clock);
        // Called directly under the installed console and clock rather than through recordGame, so
        // the changing clock is the one the stance sees.
        stance(hero);
        EXPECT_EQ(hero.effectivenessRoll, rollAfterSeeding(1000));
    }
}

struct OpponentKindCase {
    const char* defenceReport;
    float defenceStat;
    const char* attackReport;
    float attackBonus;
};

// Over 300 seconds the opponent must draw each of the three kinds for both attack and defence,
// with rolls covering exactly -50 to -1.
TEST(OpponentStances, DrawEveryKindAndReportItBetweenEmptyLines) {
    const OpponentKindCase byKind[] = {
        {"Przeciwnik zastosował obronę na atak w zwarciu.", 11, "Przeciwnik atakuje wręcz.", 21},
        {"Przeciwnik zastosował obronę na atak z dystansu.", 12, "Przeciwnik atakuje na dystans.", 22},
        {"Przeciwnik zastosował obronę przeciw hakowaniu.", 13, "Przeciwnik użył hakowania.", 23},
    };
    std::set<CombatKind> defenceKinds;
    std::set<CombatKind> attackKinds;
    std::set<std::int32_t> rolls;
    for (std::time_t second = 0; second < 300; ++second) {
        Character opponent = distinctFighter();
        const std::string defence = recordGame(
            "", [&] { rollDefence(opponent); }, testing::fixedClock(second));
        ASSERT_GE(opponent.rolledDefence, Melee);
        ASSERT_LE(opponent.rolledDefence, Hacking);
        // Kinds count from 1 with Melee first, so kind - 1 indexes the table; the asserts above
        // keep that index in range.
        const OpponentKindCase& drawn = byKind[opponent.rolledDefence - 1];
        EXPECT_EQ(defence, joined({"\n", drawn.defenceReport, "\n\n"}));
        // The value must come from the drawn kind's own stat and the roll stored on the opponent
        // in the same call.
        EXPECT_EQ(opponent.rolledDefenceValue,
                  defenceValueFor(drawn.defenceStat, opponent.effectivenessRoll));
        defenceKinds.insert(opponent.rolledDefence);
        rolls.insert(opponent.effectivenessRoll);

        const std::string attack = recordGame(
            "", [&] { rollAttack(opponent); }, testing::fixedClock(second));
        ASSERT_GE(opponent.rolledAttack, Melee);
        ASSERT_LE(opponent.rolledAttack, Hacking);
        const OpponentKindCase& struck = byKind[opponent.rolledAttack - 1];
        EXPECT_EQ(attack, joined({"\n", struck.attackReport, "\n\n"}));
        // rollAttack stores a fresh roll, and the attack value must use it with base 10 and the
        // struck kind's bonus.
        EXPECT_EQ(opponent.attackValue, attackValueFor(10, struck.attackBonus, opponent.effectivenessRoll));
        attackKinds.insert(opponent.rolledAttack);
        rolls.insert(opponent.effectivenessRoll);
    }
    EXPECT_EQ(defenceKinds.size(), 3u);
    EXPECT_EQ(attackKinds.size(), 3u);
    // The lowest and highest rolls and a count of 50 together mean every integer from -50 to -1
    // was drawn.
    EXPECT_EQ(*rolls.begin(), -50);
    EXPECT_EQ(*rolls.rbegin(), -1);
    EXPECT_EQ(rolls.size(), 50u);
}

} // namespace
} // namespace kestrava
