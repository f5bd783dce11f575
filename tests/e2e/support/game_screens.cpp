// Shared screen checks of the end-to-end tests.
#include "game_screens.hpp"

#include <gtest/gtest.h>

namespace kestrava::e2e {

// Six key waits answered with a space, then the class prompt. An ASSERT failure only returns from
// this helper, so callers must check for fatal failures themselves.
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
    // Only text after the last leaving of the game's screen counts, so earlier Ctrl-Z suspensions,
    // which also leave it, are ignored.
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

std::string withoutCursorSwitches(std::string_view output) {
    // Copied once, piece by piece: erasing each in place would move the rest of a long campaign's
    // output thousands of times.
    static_assert(showCursor.size() == hideCursor.size());
    // The two sequences differ only in their last character; the static_assert checks just their
    // lengths.
    const std::string_view either = showCursor.substr(0, showCursor.size() - 1); // before the h or l
    std::string kept;
    kept.reserve(output.size());
    std::size_t copied = 0;
    // Searches from at + 1, and at >= copied skips hits inside a sequence already dropped.
    // Example: "a" + showCursor + "b" copies "a", sets copied to 7, then appends "b".
    for (auto at = output.find(either); at != std::string_view::npos; at = output.find(either, at + 1)) {
        const auto rest = output.substr(at);
        if (at >= copied && (rest.starts_with(showCursor) || rest.starts_with(hideCursor))) {
            kept.append(output.substr(copied, at - copied));
            copied = at + showCursor.size();
        }
    }
    kept.append(output.substr(copied));
    return kept;
}

} // namespace kestrava::e2e
