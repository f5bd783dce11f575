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

constexpr int outputLostStatus = 74;
constexpr std::string_view outputLostMessage = "kestrava: nie można zapisać tekstu gry";

// `kestrava < answers > /dev/full`: what it says on standard error, and how it ends.
std::pair<std::string, GameExit> playIntoFullDevice(const std::string& answers) {
    // Two pipes: `in` carries the scripted answers to the game's standard input, and `err` brings
    // its standard error back; the test keeps `in[1]` and `err[0]`.
    int in[2], err[2];
    if (pipe(in) != 0 || pipe(err) != 0) {
        throw std::runtime_error("pipe failed");
    }
    (void)!write(in[1], answers.data(), answers.size()); // a few bytes: the pipe takes them at once
    // The answers are written and the write end closed before the fork, so the child never
    // inherits that end and its reads meet end of input right after the answers.
    close(in[1]);
    const pid_t child = fork();
    if (child == 0) {
        // In the child, every write to standard output goes to /dev/full and fails, while input
        // and standard error stay on the pipes.
        const int full = open("/dev/full", O_WRONLY);
        dup2(in[0], STDIN_FILENO);
        dup2(full, STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        std::vector<std::string> environment = gameEnvironment();
        std::vector<char*> envp;
        for (auto& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(KESTRAVA_BINARY), nullptr};
        execve(KESTRAVA_BINARY, argv, envp.data());
        // Reached only when execve returns, that is, when the game could not be started.
        _exit(127);
    }
    // The parent must close its copy of `err[1]`, or the read loop below would never see end of
    // file.
    close(in[0]);
    close(err[1]);
    std::string errors;
    std::array<char, 4096> buffer{};
    // Collects standard error until every writer has closed it, normally when the game ends;
    // waiting for the child only afterwards keeps it from blocking on a full pipe.
    for (ssize_t n; (n = read(err[0], buffer.data(), buffer.size())) > 0;) {
        errors.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    GameExit exit;
    exit.exited = WIFEXITED(status);
    // Status is -1 and signal is the terminating signal when the game was killed, and signal is 0
    // when it exited normally.
    exit.status = exit.exited ? WEXITSTATUS(status) : -1;
    exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return {errors, exit};
}

TEST(UnwritableOutput, PipedAnswersEndWithAMessageAndAStatus) {
    const auto [errors, exit] = playIntoFullDevice("1\n");
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, outputLostStatus);
    EXPECT_TRUE(errors.starts_with(outputLostMessage)) << errors;
}

// Same unwritable output, but at a terminal: besides the status, line editing and echo must be
// back on once the game ends.
TEST(UnwritableOutput, AtATerminalTheGameEndsAndGivesTheKeyboardBack) {
    TerminalSession::Options options;
    options.outputFile = "/dev/full";
    TerminalSession game(options);
    ASSERT_TRUE(game.appears(outputLostMessage, 5s)) << "no message on standard error: " << game.output();
    const auto exit = game.waitForExit();
    ASSERT_TRUE(exit) << "still playing blind";
    EXPECT_TRUE(exit->exited);
    EXPECT_EQ(exit->status, outputLostStatus);
    EXPECT_TRUE(game.modes().c_lflag & ICANON) << "line editing left off";
    EXPECT_TRUE(game.modes().c_lflag & ECHO) << "echo left off";
}

// The launcher starts the game with these signals blocked; the game must still react to each of
// them, so a resize redraws the screen and Ctrl-Z stops it.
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
    // Each way of ending is tried in a fresh session, and the game must die of that very signal
    // and give the terminal back.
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

// The game runs on a terminal that is not its controlling terminal, yet Ctrl-C typed there must
// still end it by SIGINT.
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
