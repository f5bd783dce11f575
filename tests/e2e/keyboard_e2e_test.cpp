// The keyboard as the game reads it on a terminal: keys typed while the game is not asking stay
// hidden until the next prompt shows them, and the terminal never echoes or edits lines itself.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace kestrava::e2e {
namespace {

void expectKeyMode(const TerminalSession& game, const char* where) {
    EXPECT_FALSE(game.modes().c_lflag & ECHO) << "the terminal echoes at " << where;
    EXPECT_FALSE(game.modes().c_lflag & ICANON) << "the terminal edits lines at " << where;
}

TEST(Keyboard, KeysTypedDuringAPauseShowAfterTheNextPromptAndAnswerIt) {
    // Screen 5 of the intro: three texts and, at this scale, 225 ms of pauses before the class prompt,
    // for the 3 to arrive in. The whole intro takes 3 s.
    TerminalSession game(gameEnvironment({"KESTRAVA_PAUSE_SCALE=0.05"}));
    for (int keyWait = 0; keyWait < 6; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt, 20s)) << "key wait " << keyWait;
        expectKeyMode(game, "a key wait");
        game.type(" ");
    }
    game.type("3");
    ASSERT_TRUE(game.expect("Goooog mooornig Vietnam..."));
    ASSERT_TRUE(game.expect(classPrompt));
    const auto storyStart = game.output().rfind("Goooog");
    const std::string beforePrompt =
        game.output().substr(storyStart, game.output().rfind(classPrompt) - storyStart);
    EXPECT_EQ(beforePrompt.find('3'), std::string::npos) << "the 3 was shown during the pause";
    ASSERT_TRUE(game.expect(std::string(showCursor) + "3"))
        << "the 3 shows after the prompt, as if typed there";
    expectKeyMode(game, "the class prompt");
    game.type("\r");
    ASSERT_TRUE(game.expect("Nomad (poziom 1.)"));
}

TEST(Keyboard, ATabAtTheClassPromptEndsTheNumberAndLeavesTheNextForTheNextPrompt) {
    // As the terminal's own line mode hands it over, and as piped input gives it.
    TerminalSession game;
    playToClassPrompt(game);
    game.type("1\t2\r");
    ASSERT_TRUE(game.expect("Punk (poziom 1.)")) << game.output();
    const std::vector<std::string_view> waits = {keyPrompt, "Wciśnij dowolny klawisz",
                                                 "Wybierz sposób ataku"};
    for (auto wait = game.expectFirstOf(waits); wait != 2U; wait = game.expectFirstOf(waits)) {
        ASSERT_TRUE(wait) << game.output();
        game.type(" ");
    }
    EXPECT_TRUE(game.expect("Wybrałeś atak na dystans."))
        << "the 2 after the tab did not answer the next prompt";
}

// Escape, then 2 half a second later, both while the game pauses: two keys, not one Alt+2.
TEST(Keyboard, AnEscapeTypedDuringAPauseDoesNotEatTheNextKey) {
    // The greetings before the class prompt: 450 ms of pauses.
    TerminalSession game(gameEnvironment({"KESTRAVA_PAUSE_SCALE=0.1"}));
    for (int keyWait = 0; keyWait < 6; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt, 20s)) << "key wait " << keyWait;
        game.type(" ");
    }
    ASSERT_TRUE(game.expect("Goooog mooornig Vietnam..."));
    game.type("\x1b");
    std::this_thread::sleep_for(200ms);
    game.type("2");
    ASSERT_TRUE(game.expect(classPrompt));
    EXPECT_TRUE(game.expect(std::string(showCursor) + "2")) << "the 2 went with the Escape";
    game.type("\r");
    EXPECT_TRUE(game.expect("Korpo (poziom 1.)"));
}

// Replies a prompt theme asked the terminal for, arriving late: an OSC colour reply before the first key
// wait, a DCS reply just before the class is typed.
TEST(Keyboard, ATerminalsLateRepliesAreNeitherKeyPressesNorTyping) {
    TerminalSession game;
    game.type("\x1b]11;rgb:0000/0000/0000\x1b\\");
    playToClassPrompt(game);
    game.type("\x1bP1$r0m\x1b\\2\r");
    EXPECT_TRUE(game.expect("Korpo (poziom 1.)")) << game.output();
}

// The same over a slow link: the colour reply's text a byte every 3 ms, the DCS reply in two pieces 60 ms
// apart.
TEST(Keyboard, ATerminalsRepliesArrivingSlowlyStayOutOfTheLine) {
    TerminalSession game;
    playToClassPrompt(game);
    game.type("\x1b]"); // the escape and its introducer in one write, as the terminal sends them
    for (const char byte : std::string_view("11;rgb:0000/0000/0000\x1b\\")) {
        std::this_thread::sleep_for(3ms);
        game.type(std::string(1, byte));
    }
    game.type("\x1bP1$");
    std::this_thread::sleep_for(60ms);
    game.type("r0m\x1b\\");
    std::this_thread::sleep_for(100ms);
    game.type("2\r");
    EXPECT_TRUE(game.expect("Korpo (poziom 1.)")) << game.unmatchedOutput();
}

TEST(Keyboard, AThreeByteLetterIsOneKeyPress) {
    TerminalSession game;
    ASSERT_TRUE(game.expect(keyPrompt));
    game.type("€");
    ASSERT_TRUE(game.expect(keyPrompt)) << "the banner's key wait";
    EXPECT_FALSE(game.appears("Witaj Samuraju!", 300ms)) << "the letter's other bytes answered the banner";
}

} // namespace
} // namespace kestrava::e2e
