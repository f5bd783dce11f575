// TERM=dumb in an editor's shell buffer: the terminal's own line mode reads the answers and the buffer
// shows what was typed; key waits still take one key.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

namespace kestrava::e2e {
namespace {

TEST(DumbTerminal, LinePromptsLeaveTheTerminalsLineModeAndEchoAlone) {
    TerminalSession::Options options;
    options.environment = gameEnvironment({"TERM=dumb"});
    options.startingModes = [](termios& modes) { modes.c_lflag &= ~static_cast<tcflag_t>(ECHO); };
    TerminalSession game(options);
    playToClassPrompt(game);
    game.readFor(100ms);
    EXPECT_TRUE(game.modes().c_lflag & ICANON) << "the terminal's line mode taken at a line prompt";
    EXPECT_FALSE(game.modes().c_lflag & ECHO) << "echo turned on";
    game.type("2\n");
    ASSERT_TRUE(game.expect("Korpo (poziom 1.)")) << game.unmatchedOutput();
    const std::string& output = game.output();
    const auto answerStart = output.rfind(classPrompt) + classPrompt.size();
    const std::string betweenPromptAndSheet =
        output.substr(answerStart, output.find("Korpo", answerStart) - answerStart);
    EXPECT_EQ(betweenPromptAndSheet.find('2'), std::string::npos)
        << "the game echoed the answer itself: " << betweenPromptAndSheet;
}

} // namespace
} // namespace kestrava::e2e
