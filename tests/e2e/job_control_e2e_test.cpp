// The terminal as the shell's job control and an earlier program leave it: a SIGCONT after the game gave
// the terminal back, a game continued in the background, the title while stopped, and modes left
// unusual by `stty`.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kestrava::e2e {
namespace {

constexpr std::string_view titled = "\x1b[22;0t\x1b]0;Kestrava\a";
constexpr std::string_view titleGivenBack = "\x1b[23;0t";

// The terminal as the game found it: its modes and the shell's screen, with nothing taken again.
bool leftAsFound(const TerminalSession& game) {
    const termios modes = game.modes();
    const auto leaving = game.output().rfind("\x1b[?1049l");
    return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) && leaving != std::string::npos &&
           game.output().find("\x1b[?1049h", leaving) == std::string::npos &&
           game.output().find(hideCursor, leaving) == std::string::npos;
}

// The race of a SIGCONT (alone, or after a SIGTSTP: Ctrl-Z then fg) with the game's last moments: sent
// again and again from the last key until the game has ended, so every moment of its end is hit.
TEST(JobControl, ContinuingTheGameAsItEndsTakesNothingAgain) {
    constexpr int runsEach = 100;
    for (const bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "SIGTSTP then SIGCONT" : "SIGCONT alone");
        int broken = 0;
        int firstBroken = 0;
        for (int run = 1; run <= runsEach; ++run) {
            TerminalSession game;
            playToClassPrompt(game);
            game.type("\x04"); // the last key: input ends, the game gives the terminal back and ends
            std::optional<GameExit> exit;
            for (int signals = 0; !exit && signals < 20'000; ++signals) {
                if (stopFirst) {
                    game.sendSignal(SIGTSTP);
                }
                game.sendSignal(SIGCONT);
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                exit = game.exitIfEnded();
            }
            ASSERT_TRUE(exit) << "run " << run << ": still running";
            game.sendSignal(SIGCONT); // a game left stopped by a last SIGTSTP would have ended by now
            if (!leftAsFound(game)) {
                firstBroken = firstBroken > 0 ? firstBroken : run;
                ++broken;
            }
        }
        EXPECT_EQ(broken, 0) << broken << " of " << runsEach << " runs left the terminal taken, first run "
                             << firstBroken;
    }
}

// Ctrl-Z during the intro, then `bg`: the game must not tell its story over the shell's screen.
TEST(JobControl, AGameContinuedInTheBackgroundDrawsNothingAndWaitsStopped) {
    TerminalSession::Options options;
    options.shellTakesStoppedJobsTerminal = true;
    options.environment = gameEnvironment({"KESTRAVA_PAUSE_SCALE=0.02"});
    TerminalSession game(options);
    for (int keyWait = 0; keyWait < 2; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt));
        game.type(" ");
    }
    ASSERT_TRUE(game.expect("Witaj Samuraju!"));
    game.type("\x1a");
    ASSERT_TRUE(game.waitForStop());
    const std::size_t stopped = game.output().size();

    game.sendSignal(SIGCONT); // bg: continued, while the shell keeps the terminal
    game.readFor(1s);
    EXPECT_EQ(game.output().substr(stopped), "") << "written from the background";
    EXPECT_TRUE(game.waitForStop(1s)) << "not stopped while in the background";
    EXPECT_TRUE(game.modes().c_lflag & ICANON) << "the shell's modes taken from the background";

    game.bringToForeground(); // fg
    ASSERT_TRUE(game.expect(titled)) << game.unmatchedOutput();
    ASSERT_TRUE(game.expect("\x1b[?1049h")) << "the game's screen taken again";
    for (int keyWait = 0; keyWait < 4; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt, 10s)) << "the intro goes on, key wait " << keyWait;
        game.type(" ");
    }
    ASSERT_TRUE(game.expect(classPrompt, 10s));
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
    expectTerminalGivenBack(game);
}

// The shell shows its own title all the while the game is stopped (and after `kill %1`: see
// EndingSignals.KillingAStoppedGameFromTheShellEndsIt).
TEST(JobControl, AStopGivesTheTitleBackAndComingBackTakesItAgain) {
    TerminalSession::Options options;
    options.shellTakesStoppedJobsTerminal = true;
    TerminalSession game(options);
    ASSERT_TRUE(game.expect(keyPrompt));
    game.type("\x1a");
    ASSERT_TRUE(game.waitForStop());
    const std::string stopped = game.output().substr(game.output().rfind(keyPrompt));
    EXPECT_NE(stopped.find(titleGivenBack), std::string::npos) << "the title stays the game's while stopped";

    game.bringToForeground();
    ASSERT_TRUE(game.expect(std::string(titled) + "\x1b[?1049h")) << "the title taken again, then the screen";
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_NE(game.unmatchedOutput().find(titleGivenBack), std::string::npos) << "the game's title left";
}

// The modes a fresh terminal starts with, as the given program leaves them.
termios modesAfter(const std::function<void(termios&)>& change) {
    int master = -1;
    int terminal = -1;
    termios modes{};
    if (openpty(&master, &terminal, nullptr, nullptr, nullptr) == 0) {
        tcgetattr(terminal, &modes);
        change(modes);
        close(master);
        close(terminal);
    }
    return modes;
}

void expectSameModes(const termios& found, const termios& now) {
    EXPECT_EQ(found.c_iflag, now.c_iflag);
    EXPECT_EQ(found.c_oflag, now.c_oflag);
    EXPECT_EQ(found.c_lflag, now.c_lflag);
    EXPECT_EQ(found.c_cflag, now.c_cflag);
    EXPECT_EQ(found.c_cc[VMIN], now.c_cc[VMIN]);
    EXPECT_EQ(found.c_cc[VTIME], now.c_cc[VTIME]);
}

TEST(JobControl, KeyModeSetsWhatTheGameReliesOnAndGivesBackTheModesFound) {
    const auto off = [](tcflag_t& flags, tcflag_t bits) { flags &= ~bits; };
    const std::vector<std::pair<const char*, std::function<void(termios&)>>> leftBy = {
        {"stty raw -echo", [&](termios& modes) { cfmakeraw(&modes); }},
        {"stty -opost", [&](termios& modes) { off(modes.c_oflag, OPOST); }},
        {"stty -onlcr", [&](termios& modes) { off(modes.c_oflag, ONLCR); }},
        {"stty -isig", [&](termios& modes) { off(modes.c_lflag, ISIG); }},
        {"stty -icrnl igncr",
         [&](termios& modes) {
             off(modes.c_iflag, ICRNL);
             modes.c_iflag |= IGNCR;
         }},
    };
    for (const auto& [command, change] : leftBy) {
        SCOPED_TRACE(command);
        TerminalSession::Options options;
        options.startingModes = change;
        TerminalSession game(options);
        ASSERT_TRUE(
            game.expect("Zalecanmy ustawienie konsoli na pełny ekran.\r\n\r\n" + std::string(keyPrompt)))
            << "each line starts at the left edge: " << game.output();
        game.type(" ");
        ASSERT_TRUE(game.expect(keyPrompt));
        EXPECT_NE(game.output().find("\r\n  888:        888:  888888888888888:"), std::string::npos)
            << "the banner's rows one under another";
        for (int keyWait = 0; keyWait < 5; ++keyWait) {
            game.type(" ");
            ASSERT_TRUE(game.expect(keyWait < 4 ? keyPrompt : classPrompt));
        }
        game.type("2\r");
        ASSERT_TRUE(game.expect("Korpo (poziom 1.)")) << "Enter ends the line";
        game.type("\x03");
        const auto exit = game.waitForExit(2s);
        ASSERT_TRUE(exit) << "Ctrl-C did nothing";
        EXPECT_EQ(exit->signal, SIGINT);
        expectSameModes(modesAfter(change), game.modes());
    }
}

} // namespace
} // namespace kestrava::e2e
