// Shared screen checks of the end-to-end tests.
#include "game_screens.hpp"

#include <gtest/gtest.h>

namespace kestrava::e2e {

void playToClassPrompt(TerminalSession& game) {
    for (int keyWait = 0; keyWait < 6; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt)) << "key wait " << keyWait << ":\n" << game.output();
        game.type(" ");
    }
    ASSERT_TRUE(game.expect(classPrompt)) << game.output();
}

void expectTerminalGivenBack(const TerminalSession& game) {
    const termios modes = game.modes();
    EXPECT_TRUE(modes.c_lflag & ICANON) << "line editing left off";
    EXPECT_TRUE(modes.c_lflag & ECHO) << "echo left off";
    EXPECT_TRUE(game.output().ends_with(resetColours)) << "colours not reset at the end";
}

} // namespace kestrava::e2e
