// The level-up screens: scaled health, the congratulation and the skill points.
#include "campaign/class_choice.hpp"
#include "campaign/level_up.hpp"
#include "support/golden.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {
namespace {

using testing::expectMatchesGolden;
using testing::recordGame;

// The prompt is printed once for each point asked for, so counting it counts the requests.
constexpr std::string_view skillPrompt = "Wybierz umiejętność do której chcesz dodać punkt: ";

// For example, repeatedLine("5", 3) gives "5\n5\n5\n", three typed entries.
std::string repeatedLine(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += line + "\n";
    }
    return lines;
}

std::size_t occurrences(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    // The search resumes after the end of each match, so matches never overlap. For example, "aa"
    // is found twice in "aaaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Each screen of the skill pass, from its clear up to the prompt (or the key wait of the last pass).
std::vector<std::string> skillScreens(const std::string& transcript) {
    std::vector<std::string> screens;
    const std::string_view heading =
        "<clear>\n==================================================\nTWOJA POSTAĆ:";
    for (auto at = transcript.find(heading); at != std::string::npos; at = transcript.find(heading, at + 1)) {
        // A screen ends at the next '<' marker, such as <typed> or <key>. If no marker follows,
        // end is npos and substr keeps the rest of the transcript.
        const auto end = transcript.find("<", at + heading.size());
        screens.push_back(transcript.substr(at, end - at));
    }
    return screens;
}

// This keeps the hero after levelUp has changed it, alongside what was printed.
struct LevelUpRun {
    std::string transcript;
    Character hero;
};

// The level is set before levelUp, which scales health and points from the level already held. The
// default of 2 means 20 points.
LevelUpRun levelUpPunk(const std::string& typedLines, std::int32_t newLevel = 2) {
    Character hero = buildClassCharacters().punk;
    hero.level = newLevel;
    // The hero is captured by reference so the changes levelUp makes reach the returned copy.
    std::string transcript = recordGame(typedLines, [&hero] { levelUp(hero); });
    return {std::move(transcript), std::move(hero)};
}

TEST(LevelUpGolden, NomadReachesLevelTwo) {
    Character nomad = buildClassCharacters().nomad;
    nomad.level = 2;
    // This is 6 + 10 + 4 = 20 entries, one for each of the 20 points at level 2.
    const std::string typed = "1\n2\n3\n4\n5\n6\n" + repeatedLine("5", 10) + "2\n2\n6\n1\n";
    expectMatchesGolden("level_up_nomad_level_2", recordGame(typed, [&nomad] { levelUp(nomad); }));
}

TEST(LevelUp, UnlistedNumbersShowTheSameScreenAgain) {
    // Here 0 and 7 are unlisted, 1 counts, x is invalid, -1 is unlisted, and "2abc" counts 2 and
    // then rejects "abc". The 18 ones that follow bring the spent total to 20.
    const LevelUpRun run = levelUpPunk("0\n7\n1\nx\n-1\n2abc\n" + repeatedLine("1", 18));
    const std::vector<std::string> screens = skillScreens(run.transcript);
    // 26 screens = 20 prompts for points + 5 rejected entries (0, 7, x, -1, abc) + 1 final screen
    // after the last point.
    ASSERT_EQ(screens.size(), 26U) << run.transcript;
    EXPECT_EQ(screens[1], screens[0]);
    EXPECT_EQ(screens[2], screens[0]);
    EXPECT_NE(screens[3], screens[2]);
    EXPECT_NE(screens[3].find("Masz do rozdziału 19 punktów umiejętności."), std::string::npos);
    // "x" is an invalid entry and -1 unlisted; 2 counts, and the "abc" after it is one more invalid entry.
    EXPECT_EQ(screens[4], screens[3]);
    EXPECT_EQ(screens[5], screens[3]);
    EXPECT_NE(screens[6].find("Masz do rozdziału 18 punktów umiejętności."), std::string::npos);
    EXPECT_EQ(screens[7], screens[6]);
    // meleeDefence grows by 1 plus 18 ones = 19. rangedDefence grows by 1, from the "2" in "2abc".
    EXPECT_EQ(run.hero.meleeDefence, 10.0F + 19.0F);
    EXPECT_EQ(run.hero.rangedDefence, 5.0F + 1.0F);
}

TEST(LevelUp, AllPointsCanGoToOneValueAndBaseAttackNeverGrows) {
    struct Raised {
        const char* menuNumber;
        float Character::*value;
    };
    // Pointers to members let one loop raise and check each of the six values.
    const std::array<Raised, 6> table{{{"1", &Character::meleeDefence},
                                       {"2", &Character::rangedDefence},
                                       {"3", &Character::hackDefence},
                                       {"4", &Character::meleeAttack},
                                       {"5", &Character::rangedAttack},
                                       {"6", &Character::hackAttack}}};
    const Character before = buildClassCharacters().punk;
    for (const Raised& raised : table) {
        SCOPED_TRACE(raised.menuNumber);
        const LevelUpRun run = levelUpPunk(repeatedLine(raised.menuNumber, 20));
        for (const Raised& other : table) {
            // Only the value that was raised should differ from the starting Punk, and by exactly
            // 20.
            const float expected = before.*other.value + (other.value == raised.value ? 20.0F : 0.0F);
            EXPECT_EQ(run.hero.*other.value, expected);
        }
        EXPECT_EQ(run.hero.baseAttack, before.baseAttack);
        EXPECT_EQ(run.hero.level, 2);
        EXPECT_EQ(run.hero.experience, before.experience);
    }
}

// Health is the class's level-1 health times the level, for example Korpo 80 × 3 = 240. The same
// hero is advanced twice, as between stages.
TEST(LevelUp, HealthGrowsWithTheLevelForEveryClass) {
    struct Expected {
        Character ClassCharacters::*member;
        std::array<int, 2> healthAtLevelTwoAndThree;
    };
    const std::array<Expected, 3> table{{{&ClassCharacters::punk, {200, 300}},
                                         {&ClassCharacters::korpo, {160, 240}},
                                         {&ClassCharacters::nomad, {180, 270}}}};
    for (const Expected& expected : table) {
        ClassCharacters classes = buildClassCharacters();
        Character& hero = classes.*expected.member;
        // As between the stages: the level is set, then advanced, once to 2 and once to 3.
        for (const std::int32_t level : {2, 3}) {
            SCOPED_TRACE(hero.name + " at level " + std::to_string(level));
            // The level minus 2 selects the column: 0 for level 2 and 1 for level 3.
            const int health = expected.healthAtLevelTwoAndThree.at(static_cast<std::size_t>(level - 2));
            hero.level = level;
            const std::string transcript =
                recordGame(repeatedLine("1", level * 10), [&hero] { levelUp(hero); });
            EXPECT_EQ(hero.health, static_cast<float>(health));
            EXPECT_NE(transcript.find("Osiągnąłeś poziom: " + std::to_string(level) +
                                      ".\nTwoje życie wzrosło do " + std::to_string(health) + " punktów.\n"),
                      std::string::npos);
        }
    }
}

TEST(LevelUp, LastScreenShowsTheLastPointAndWaitsForAKey) {
    // After 20 sixes, the Punk's hacking grows from 0 to 20. That gives 21 screens: one before
    // each point and one after the last.
    const LevelUpRun run = levelUpPunk(repeatedLine("6", 20));
    const std::vector<std::string> screens = skillScreens(run.transcript);
    ASSERT_EQ(screens.size(), 21U);
    EXPECT_NE(screens.back().find("20 punktów hakowania\n"), std::string::npos);
    EXPECT_NE(screens.back().find("Masz do rozdziału 0 punktów umiejętności.\n\n"), std::string::npos);
    const std::string ending =
        "4 - atak w zwarciu |  5 - atak z dystansu   | 6 - hakowanie\n\n<key>\n<clear>\n";
    ASSERT_GE(run.transcript.size(), ending.size());
    EXPECT_EQ(run.transcript.substr(run.transcript.size() - ending.size()), ending);
}

TEST(LevelUp, LevelThreeTakesThirtyPoints) {
    // 30 prompts and 31 screens. No <input ended> means levelUp asked for no more than the 30
    // lines given.
    const LevelUpRun run = levelUpPunk(repeatedLine("3", 30), 3);
    EXPECT_EQ(occurrences(run.transcript, skillPrompt), 30U);
    EXPECT_EQ(skillScreens(run.transcript).size(), 31U);
    EXPECT_EQ(run.hero.hackDefence, 30.0F);
    EXPECT_EQ(run.transcript.find("<input ended>"), std::string::npos);
}

} // namespace
} // namespace kestrava
