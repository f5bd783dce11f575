// Every way the game can be ended from outside gives the player's terminal back: signals that end it,
// faults, a closed output pipe, Ctrl-Z where no stop can happen, kill of a stopped game, and a
// terminal whose output has stalled.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace kestrava::e2e {
namespace {

TEST(EndingSignals, EachGivesTheTerminalBackThenEndsTheGameByItself) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGUSR1, SIGUSR2,
                                   SIGALRM, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        SCOPED_TRACE(strsignal(signalNumber));
        TerminalSession game;
        playToClassPrompt(game);
        game.sendSignal(signalNumber);
        const auto exit = game.waitForExit(2s);
        ASSERT_TRUE(exit) << "still running";
        EXPECT_EQ(exit->signal, signalNumber) << "the shell must see the signal's own status";
        expectTerminalGivenBack(game);
    }
}

// `kestrava | head` with the keyboard still the terminal: the reader leaves during the pause before a
// key wait, whose prompt is the first write to fail.
TEST(EndingSignals, AClosedOutputPipeGivesTheKeyboardBack) {
    TerminalSession::Options options;
    options.outputThroughPipe = true;
    options.environment = gameEnvironment({"KESTRAVA_PAUSE_SCALE=0.1"});
    TerminalSession game(options);
    for (int keyWait = 0; keyWait < 2; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt)) << game.output();
        game.type(" ");
    }
    ASSERT_TRUE(game.expect("życia...\n\n\n", 10s)) << game.output();
    game.closeOutputPipe();
    game.type("  ");
    const auto exit = game.waitForExit(5s);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->signal, SIGPIPE);
    EXPECT_TRUE(game.modes().c_lflag & ICANON) << "line editing left off";
    EXPECT_TRUE(game.modes().c_lflag & ECHO) << "echo left off";
}

// A terminal window's own program: the system drops the stop, and the game must go on in its own
// mode at once rather than with the terminal given back.
TEST(EndingSignals, CtrlZWhereNoStopCanHappenKeepsTheGamesMode) {
    TerminalSession::Options options;
    options.leadsSession = true;
    TerminalSession game(options);
    playToClassPrompt(game);
    const std::size_t beforeCtrlZ = game.output().size();
    game.type("\x1a");
    EXPECT_FALSE(game.waitForStop(500ms)) << "stopped after all";
    EXPECT_FALSE(game.modes().c_lflag & ICANON) << "line mode left on";
    EXPECT_FALSE(game.modes().c_lflag & ECHO) << "echo left on";
    ASSERT_TRUE(game.expect(std::string(classPrompt) + std::string(showCursor))) << "the screen drawn again";
    game.type("2\r");
    ASSERT_TRUE(game.expect("Korpo (poziom 1.)"));
    EXPECT_EQ(game.output().find(givenBackForNow, beforeCtrlZ), std::string::npos)
        << "given back at Ctrl-Z: " << game.output().substr(beforeCtrlZ);
}

// `kill %1`: the shell has the terminal, then sends SIGTERM and SIGCONT to the stopped game.
TEST(EndingSignals, KillingAStoppedGameFromTheShellEndsIt) {
    TerminalSession::Options options;
    options.shellTakesStoppedJobsTerminal = true;
    TerminalSession game(options);
    ASSERT_TRUE(game.expect(keyPrompt));
    game.type("\x1a");
    ASSERT_TRUE(game.waitForStop());
    kill(game.gamePid(), SIGTERM);
    kill(game.gamePid(), SIGCONT);
    const auto exit = game.waitForExit(1s);
    ASSERT_TRUE(exit) << "stopped again instead of ending";
    EXPECT_EQ(exit->signal, SIGTERM);
    EXPECT_TRUE(game.modes().c_lflag & ICANON);
    EXPECT_TRUE(game.output().ends_with(givenBackForNow))
        << "nothing written from the background: " << game.output().substr(game.output().rfind(keyPrompt));
}

// Something sending SIGCONT again and again to a game that was never stopped.
TEST(EndingSignals, ContinuingARunningGameWritesNothing) {
    TerminalSession game;
    ASSERT_TRUE(game.expect(std::string(keyPrompt) + std::string(showCursor)));
    for (int i = 0; i < 200; ++i) {
        game.sendSignal(SIGCONT);
    }
    EXPECT_FALSE(game.appears("\x1b", 300ms))
        << "written on SIGCONT: " << game.unmatchedOutput().size() << " bytes";
    game.type(" ");
    EXPECT_TRUE(game.expect("  888         888")) << "the key wait goes on";
}

// Ctrl-S holds the terminal's output: the game's last writes can never get out, yet it must end.
TEST(EndingSignals, EndsPromptlyWhileTheTerminalsOutputIsHeld) {
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signalNumber));
        TerminalSession game;
        ASSERT_TRUE(game.expect(keyPrompt));
        game.type("\x13"); // Ctrl-S
        game.sendSignal(signalNumber);
        const auto exit = game.waitForExit(1s);
        ASSERT_TRUE(exit) << "blocked on its last write";
        EXPECT_EQ(exit->signal, signalNumber);
        EXPECT_TRUE(game.modes().c_lflag & ICANON);
    }
}

} // namespace
} // namespace kestrava::e2e
