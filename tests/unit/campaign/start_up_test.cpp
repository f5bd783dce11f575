// Start-up from the window title to the hero's sheet, and the title banner.
#include "campaign/game.hpp"
#include "campaign/intro.hpp"
#include "campaign/title_banner.hpp"
#include "support/golden.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace kestrava {
namespace {

TEST(StartUpGolden, FromTitleToTheFirstDuel) {
    // Input ends at the first attack prompt.
    testing::expectMatchesGolden("start_up_to_first_duel", testing::recordGame("3\n", playGame));
}

TEST(Intro, PausesAddUpToOneMinute) {
    const std::string transcript = testing::recordGame("", playIntro);
    const std::regex pause("<pause (\\d+)>");
    long total = 0;
    for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), pause);
         it != std::sregex_iterator(); ++it) {
        total += std::stol((*it)[1]);
    }
    EXPECT_EQ(total, 60'000);
    // Four key waits, and the last greeting stays on screen without one.
    EXPECT_EQ(testing::occurrences(transcript, "<key>"), 4u);
    EXPECT_TRUE(transcript.ends_with("<clear>\nDzień dobry DUSKPORT!\n\n<pause 1500>")) << transcript;
}

TEST(TitleBanner, FifteenRowsOf145LettersDigitsColonsAndStops) {
    ASSERT_EQ(titleBanner.size(), 15u);
    for (const auto row : titleBanner) {
        EXPECT_EQ(row.size(), 145u) << row;
        EXPECT_EQ(row.find_first_not_of(" .:0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string_view::npos)
            << row;
    }
}

} // namespace
} // namespace kestrava
