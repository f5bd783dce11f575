// The campaign's course: stages end at their thresholds, lost duels keep the hero in the stage,
// and the whole run reaches the epilogue exactly once.
#include "campaign/campaign.hpp"
#include "characters/game_state.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace kestrava {
namespace {

using testing::fixedClock;
using testing::occurrences;
using testing::recordGame;
using testing::steppedClock;
using testing::typingAlways;

// Plays the campaign for a Punk who answers 1 at every prompt, `answers` times at most.
std::string playPunkCampaign(const Character& punk, int answers, GameClock clock) {
    return recordGame(
        typingAlways("1\n", answers),
        [&] {
            ClassCharacters classes = buildClassCharacters();
            classes.punk = punk;
            chosenClass = 1;
            playCampaign(classes);
        },
        std::move(clock));
}

// A Punk whose melee strike fells any level-1 opponent, so every first-stage duel is won.
Character unbeatablePunk(std::int32_t experience) {
    return Character("Punk", 1, 100, 10, 5, 0, 10, 1000, 3, 0, experience);
}

// The stage-1 duels fought before the first level-up.
std::size_t firstStageDuels(const std::string& transcript) {
    return occurrences(transcript.substr(0, transcript.find("GRATULACJCE!")), "TWÓJ WRÓG TO: ");
}

TEST(Campaign, AStageEndsWhenTheThresholdIsReachedExactly) {
    // With the clock standing still every duel is the same win, worth the same gain.
    const std::string trial = playPunkCampaign(unbeatablePunk(0), 3, fixedClock(5000));
    std::smatch gained;
    ASSERT_TRUE(std::regex_search(trial, gained, std::regex("Otrzymałeś (\\d+) punktów"))) << trial;
    const std::int32_t gain = std::stoi(gained[1]);

    const std::string short299 = playPunkCampaign(unbeatablePunk(299 - gain), 4, fixedClock(5000));
    EXPECT_NE(short299.find("Posiadasz obecnie 299 / 300 punktów doświadczenia."), std::string::npos);
    EXPECT_EQ(firstStageDuels(short299), 2u) << "299 experience fights again";

    const std::string reached300 = playPunkCampaign(unbeatablePunk(300 - gain), 4, fixedClock(5000));
    EXPECT_NE(reached300.find("Posiadasz obecnie 300 / 300 punktów doświadczenia."), std::string::npos);
    EXPECT_EQ(firstStageDuels(reached300), 1u) << "300 experience moves on";
    EXPECT_NE(reached300.find("Osiągnąłeś poziom: 2."), std::string::npos);
}

TEST(Campaign, LostDuelsKeepTheHeroInTheStage) {
    // No defence and one point of health: every duel is lost at the opponent's first strike.
    const Character doomedPunk("Punk", 1, 1, 0, 0, 0, 10, 0, 0, 0, 0);
    const std::string transcript = playPunkCampaign(doomedPunk, 60, fixedClock(5000));
    EXPECT_EQ(occurrences(transcript, "Przegrałeś to starcie..."), 30u);
    EXPECT_EQ(occurrences(transcript, "Wygrałeś to starcie..."), 0u);
    EXPECT_EQ(occurrences(transcript, "GRATULACJCE!"), 0u);
    EXPECT_TRUE(transcript.ends_with("<input ended>\n"));
}

TEST(Campaign, TheWholeRunReachesTheEpilogueOnce) {
    const std::string transcript =
        playPunkCampaign(unbeatablePunk(0), 1'000'000, steppedClock(1'700'000'000));
    ASSERT_FALSE(transcript.ends_with("<input ended>\n")) << "the campaign did not end";
    const auto levelTwo = transcript.find("Osiągnąłeś poziom: 2.");
    const auto levelThree = transcript.find("Osiągnąłeś poziom: 3.");
    const auto epilogue = transcript.find("GRATULACJE! Udało Ci się wyrwać!");
    EXPECT_LT(transcript.find("TWÓJ WRÓG TO: "), levelTwo);
    EXPECT_LT(levelTwo, levelThree);
    EXPECT_LT(levelThree, epilogue);
    EXPECT_NE(transcript.find("TWÓJ WRÓG TO: ", levelThree), std::string::npos);
    EXPECT_EQ(occurrences(transcript, "GRATULACJCE!"), 2u);
    EXPECT_EQ(occurrences(transcript, "GRATULACJE! Udało Ci się wyrwać!"), 1u);
    EXPECT_TRUE(transcript.ends_with("Dziękujemy za rozgrywkę. :)\n\n                    ~Quillmoor\n"));
    // The last duel reached the third stage's threshold.
    const auto lastTotal = transcript.rfind(" / 1300 punktów doświadczenia.");
    ASSERT_NE(lastTotal, std::string::npos);
    const auto number = transcript.rfind(' ', lastTotal - 1);
    EXPECT_GE(std::stoi(transcript.substr(number + 1, lastTotal - number - 1)), 1300);
}

} // namespace
} // namespace kestrava
