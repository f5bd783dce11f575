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
    const auto leaving = game.output().rfind("\x1b[?1049l");
    ASSERT_NE(leaving, std::string::npos) << "the game's screen never left";
    const std::string tail = game.output().substr(leaving);
    for (const std::string_view given : {std::string_view("\x1b[?7h"), showCursor, resetColours}) {
        EXPECT_NE(tail.find(given), std::string::npos) << "not given back: " << given.substr(1);
    }
    for (const std::string_view taken : {std::string_view("\x1b[?1049h"), std::string_view("\x1b[?7l"),
                                         hideCursor, std::string_view("\x1b[3")}) {
        EXPECT_EQ(tail.find(taken), std::string::npos) << "taken again after the end: " << taken.substr(1);
    }
}

std::string withoutCursorSwitches(std::string output) {
    for (const std::string_view cursor : {showCursor, hideCursor}) {
        for (auto at = output.find(cursor); at != std::string::npos; at = output.find(cursor, at)) {
            output.erase(at, cursor.size());
        }
    }
    return output;
}

} // namespace kestrava::e2e
