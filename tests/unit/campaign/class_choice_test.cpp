// The class prompt and the hero's sheet that follows it.
#include "campaign/class_choice.hpp"
#include "characters/game_state.hpp"
#include "console/operations.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

using testing::recordGame;

// The sheet shown depends on the entry that chooseClass records; the tests below expect entry 1 to
// give Punk, 2 Korpo and 3 Nomad.
void chooseAndShowHero() {
    ClassCharacters classes = buildClassCharacters();
    chooseClass();
    heroOf(classes).showSheet();
}

// The recording echoes typed input as <typed "...">. Typing 1 gives the prompt, an empty line,
// then the Punk sheet between two lines of 50 '=' signs, followed by two empty lines.
TEST(ClassChoice, FreshPunkSheet) {
    EXPECT_EQ(recordGame("1\n", chooseAndShowHero), "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): "
                                                    "<typed \"1\">\n"
                                                    "\n"
                                                    "==================================================\n"
                                                    "Punk (poziom 1.)\n"
                                                    "\n"
                                                    "100 punktów życia\n"
                                                    "10 punktów obrony przed atakiem w zwarciu\n"
                                                    "5 punktów obrony przed atakiem na dystans\n"
                                                    "0 punktów obrony przed hakowaniem\n"
                                                    "\n"
                                                    "10 punktów podstawowego ataku\n"
                                                    "10 punktów ataku w zwarciu\n"
                                                    "3 punktów ataku z dystansu\n"
                                                    "0 punktów hakowania\n"
                                                    "==================================================\n"
                                                    "\n"
                                                    "\n");
}

TEST(ClassChoice, MenuNumbersDifferFromBuildingOrder) {
    const std::string korpo = recordGame("2\n", chooseAndShowHero);
    // The sheets are matched as substrings, so the prompt and frame around them may vary. The
    // whole transcript is printed on failure.
    EXPECT_NE(
        korpo.find("Korpo (poziom 1.)\n\n80 punktów życia\n0 punktów obrony przed atakiem w zwarciu\n"
                   "5 punktów obrony przed atakiem na dystans\n10 punktów obrony przed hakowaniem\n\n"
                   "10 punktów podstawowego ataku\n0 punktów ataku w zwarciu\n5 punktów ataku z dystansu\n"
                   "15 punktów hakowania\n"),
        std::string::npos)
        << korpo;
    const std::string nomad = recordGame("3\n", chooseAndShowHero);
    EXPECT_NE(
        nomad.find("Nomad (poziom 1.)\n\n90 punktów życia\n3 punktów obrony przed atakiem w zwarciu\n"
                   "10 punktów obrony przed atakiem na dystans\n3 punktów obrony przed hakowaniem\n\n"
                   "10 punktów podstawowego ataku\n3 punktów ataku w zwarciu\n13 punktów ataku z dystansu\n"
                   "0 punktów hakowania\n"),
        std::string::npos)
        << nomad;
    // chosenClass is shared state that can be read after the recording ends. Here it holds the
    // last valid pick, 3, from the second recording.
    EXPECT_EQ(chosenClass, 3);
}

// Each of 0, 4 (out of range), -1 (negative) and x (not a number) brings exactly one repeat
// prompt. In "1 2" the leading 1 is accepted.
TEST(ClassChoice, WrongEntriesAreAskedAgainOncePerBadLine) {
    const std::string transcript = recordGame("0\n4\n-1\nx\n1 2\n", [] {
        chooseClass();
        // This marks where chooseClass returned. readChoice then takes the 2 left over on the line
        // "1 2" without a new <typed> echo, which shows chooseClass reads a number and not a whole
        // line.
        writeText("|then: ");
        writeNumber(readChoice());
    });
    EXPECT_EQ(transcript, "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): <typed \"0\">\n"
                          "\n"
                          "Dokonaj poprawnego wyboru klasy postaci: <typed \"4\">\n"
                          "\n"
                          "Dokonaj poprawnego wyboru klasy postaci: <typed \"-1\">\n"
                          "\n"
                          "Dokonaj poprawnego wyboru klasy postaci: <typed \"x\">\n"
                          "\n"
                          "Dokonaj poprawnego wyboru klasy postaci: <typed \"1 2\">\n"
                          "\n"
                          "|then: 2");
    // This is the 1 from "1 2", not a later entry.
    EXPECT_EQ(chosenClass, 1);
}

} // namespace
} // namespace kestrava
