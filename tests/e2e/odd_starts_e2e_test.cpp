// Games started in odd surroundings: output that cannot be written, signals held off by the launcher,
// a terminal that is not the game's controlling terminal.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrava::e2e {
namespace {

TEST(HeldOffSignals, TheGameTakesTheSignalsItHandles) {
    TerminalSession::Options options;
    options.blockedSignals = {SIGINT, SIGTERM, SIGTSTP, SIGWINCH};
    {
        TerminalSession game(options);
        ASSERT_TRUE(game.expect(keyPrompt));
        game.resize(24, 80);
        EXPECT_TRUE(game.expect(clearWindow)) << "a resize does not draw the screen again";
        game.type("\x1a");
        ASSERT_TRUE(game.waitForStop()) << "Ctrl-Z does not stop the game";
    }
    for (const auto& [how, signalNumber] : {std::pair{"Ctrl-C", SIGINT}, std::pair{"kill", SIGTERM}}) {
        SCOPED_TRACE(how);
        TerminalSession game(options);
        ASSERT_TRUE(game.expect(keyPrompt));
        if (signalNumber == SIGINT) {
            game.type("\x03");
        } else {
            game.sendSignal(signalNumber);
        }
        const auto exit = game.waitForExit(2s);
        ASSERT_TRUE(exit) << "the signal did nothing";
        EXPECT_EQ(exit->signal, signalNumber);
        expectTerminalGivenBack(game);
    }
}

TEST(NotTheControllingTerminal, CtrlCEndsTheGameAndGivesTheTerminalBack) {
    TerminalSession::Options options;
    options.withoutControllingTerminal = true;
    TerminalSession game(options);
    playToClassPrompt(game);
    game.type("\x03");
    const auto exit = game.waitForExit(2s);
    ASSERT_TRUE(exit) << "the game still holds the terminal after Ctrl-C";
    EXPECT_EQ(exit->signal, SIGINT);
    expectTerminalGivenBack(game);
}

} // namespace
} // namespace kestrava::e2e
