// Start-up as a player sees it on a real terminal: colours, key waits, the class prompt,
// and the terminal given back on every way out.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace kestrava::e2e {
namespace {

constexpr std::string_view yellowWindow = "\x1b[38;5;16;48;5;184m\x1b[H\x1b[2J";              // 256 colours
constexpr std::string_view yellowWindowAgain = "\x1b[38;5;16;48;5;184m\x1b[?7h\x1b[H\x1b[2J"; // a repaint

TEST(StartUpOnTerminal, FromTitleToTheHerosSheet) {
    TerminalSession game;
    ASSERT_TRUE(game.expect("Zalecanmy ustawienie konsoli na pełny ekran.\r\n\r\n"));
    // The title (the shell's kept to be put back) comes first, then the game's own screen, then the
    // whole window turns black on dark yellow.
    EXPECT_TRUE(game.output().starts_with("\x1b[22;0t\x1b]0;Kestrava\a" + std::string(ownScreen) +
                                          std::string(yellowWindow)))
        << game.output();
    ASSERT_TRUE(game.expect(std::string(keyPrompt) + std::string(showCursor)));
    game.type("\r");
    // The banner's rows are cut at the window's edge rather than wrapped.
    ASSERT_TRUE(game.expect(std::string(hideCursor) +
                            "\r\n\x1b[H\x1b[2J\x1b[?7l  888         888   888888888888888"));
    ASSERT_TRUE(game.expect("       :::         ::: \r\n\x1b[?7h\r\n\r\n"));
    for (int keyWait = 0; keyWait < 5; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt));
        game.type("k");
    }
    ASSERT_TRUE(game.expect("Dzień dobry DUSKPORT!\r\n\r\n"));
    ASSERT_TRUE(game.expect(classPrompt));
    game.type("5\r");
    ASSERT_TRUE(
        game.expect("5\r\n" + std::string(hideCursor) + "\r\nDokonaj poprawnego wyboru klasy postaci: "));
    game.type("2\r");
    ASSERT_TRUE(game.expect("==================================================\r\n"
                            "TWOJA POSTAĆ TO: \r\n"
                            "==================================================\r\n"
                            "Korpo (poziom 1.)\r\n\r\n80 punktów życia\r\n"));
    ASSERT_TRUE(game.expect(keyPrompt)) << "the campaign goes on after the sheet";
    EXPECT_EQ(game.output().find(";184m"), game.output().rfind(";184m")) << "only the base colour, once";

    game.sendSignal(SIGTERM);
    const auto exit = game.waitForExit();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->signal, SIGTERM);
    expectTerminalGivenBack(game);
}

TEST(StartUpOnTerminal, EndOfInputAtTheClassPromptEndsAtOnce) {
    TerminalSession game;
    playToClassPrompt(game);
    game.type("\x04"); // Ctrl-D on an empty line
    const auto exit = game.waitForExit(1s);
    ASSERT_TRUE(exit) << "still running a second after input ended";
    EXPECT_TRUE(exit->exited);
    EXPECT_EQ(exit->status, 0);
    EXPECT_EQ(game.unmatchedOutput(),
              std::string(showCursor) + std::string(hideCursor) + "\r\n" + std::string(givenBackForGood))
        << "only a line end, then the terminal given back";
    expectTerminalGivenBack(game);
}

TEST(StartUpOnTerminal, TheRestOfALineWaitsForTheNextPromptAcrossKeyWaits) {
    TerminalSession game;
    playToClassPrompt(game);
    game.type("1 2\r");
    ASSERT_TRUE(game.expect("Punk (poziom 1.)"));
    // The opponent selection's three key waits take keys from the terminal, not the typed 2.
    for (int keyWait = 0; keyWait < 3; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt));
        game.type(" ");
    }
    ASSERT_TRUE(game.expect("Hakowanie): "));
    EXPECT_TRUE(game.expect("Wybrałeś atak na dystans."))
        << "the 2 left on the class line answers the attack";
}

TEST(StartUpOnTerminal, CtrlCAtAKeyWaitGivesTheTerminalBack) {
    TerminalSession game;
    ASSERT_TRUE(game.expect(keyPrompt));
    EXPECT_FALSE(game.modes().c_lflag & ICANON) << "a key wait reads single keys";
    game.type("\x03");
    const auto exit = game.waitForExit(1s);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->signal, SIGINT);
    expectTerminalGivenBack(game);
}

TEST(StartUpOnTerminal, AnArrowKeyIsOneKeyPress) {
    TerminalSession game;
    ASSERT_TRUE(game.expect(keyPrompt));
    game.type("\x1b[A");
    ASSERT_TRUE(game.expect(keyPrompt)) << "the banner's key wait";
    EXPECT_FALSE(game.appears("Witaj Samuraju!", 300ms))
        << "the arrow's other bytes answered a second key wait";
    game.type("\x1bOP"); // F1
    ASSERT_TRUE(game.expect("Witaj Samuraju!"));
    ASSERT_TRUE(game.expect(keyPrompt));
    EXPECT_FALSE(game.appears("Walka odbywać", 300ms));
}

TEST(StartUpOnTerminal, CtrlZGivesTheTerminalBackAndResumingDrawsTheScreenAgain) {
    TerminalSession game;
    playToClassPrompt(game);
    game.type("1ą");
    ASSERT_TRUE(game.expect("1ą"));
    game.type("\x1a");
    ASSERT_TRUE(game.waitForStop());
    EXPECT_TRUE(game.modes().c_lflag & ICANON) << "line editing given back while suspended";
    EXPECT_TRUE(game.modes().c_lflag & ECHO);
    EXPECT_TRUE(game.output().ends_with(givenBackForNow)) << "the shell's screen while suspended";

    game.sendSignal(SIGCONT);
    ASSERT_TRUE(game.expect("\x1b[?1049h")) << "the game's screen taken again";
    // The whole screen again: the intro's last text, the prompt and the half-typed line.
    ASSERT_TRUE(game.expect(std::string(yellowWindowAgain))) << game.unmatchedOutput();
    ASSERT_TRUE(game.expect("Dzień dobry DUSKPORT!\r\n\r\n" + std::string(classPrompt) + "1ą" +
                            std::string(showCursor)));
    EXPECT_FALSE(game.modes().c_lflag & (ICANON | ECHO)) << "key mode again";
    game.type("\x7f\r"); // the line goes on where it was: Backspace takes the ą, Enter gives 1
    ASSERT_TRUE(game.expect("Punk (poziom 1.)")) << game.unmatchedOutput();
    ASSERT_TRUE(game.expect(keyPrompt));

    game.resize(24, 80);
    ASSERT_TRUE(game.expect(std::string(yellowWindowAgain) + "=====")) << "a resize draws the screen again";
    ASSERT_TRUE(game.expect(std::string("Punk (poziom 1.)")));
    ASSERT_TRUE(game.expect(std::string(keyPrompt) + std::string(showCursor)));
}

// Whichever comes first, the hang-up signal or the failing read, ends the game promptly.
TEST(StartUpOnTerminal, ClosingTheTerminalEndsTheGame) {
    for (const bool hangUpIgnored : {false, true}) {
        TerminalSession::Options options;
        options.hangUpIgnored = hangUpIgnored;
        TerminalSession game(options);
        playToClassPrompt(game);
        game.hangUp();
        const auto exit = game.waitForExit(1s);
        ASSERT_TRUE(exit) << "still running after a hang-up, hang-up ignored: " << hangUpIgnored;
        const bool endedByInput = exit->exited && exit->status == 0;
        const bool endedBySignal = !hangUpIgnored && exit->signal == SIGHUP;
        EXPECT_TRUE(endedByInput || endedBySignal)
            << "status " << exit->status << ", signal " << exit->signal << ", ignored: " << hangUpIgnored;
    }
}

// An earlier program may leave the terminal non-blocking: the game still waits for its keys, and output
// held up (here by Ctrl-S) is written once it flows again, none of it lost.
TEST(StartUpOnTerminal, ANonBlockingTerminalStillWaitsAndLosesNoText) {
    TerminalSession blocking;
    playToClassPrompt(blocking);

    TerminalSession::Options options;
    options.nonBlocking = true;
    TerminalSession game(options);
    ASSERT_TRUE(game.expect(keyPrompt));
    EXPECT_FALSE(game.waitForExit(300ms)) << "the key wait took the terminal's EAGAIN for the end of input";
    game.type("\x13"); // Ctrl-S: the terminal takes no more output
    std::this_thread::sleep_for(50ms);
    game.type(" ");
    EXPECT_FALSE(game.appears("888", 300ms)) << "output went on while stopped";
    game.type("\x11"); // Ctrl-Q: output flows again
    for (int keyWait = 1; keyWait < 6; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt)) << "key wait " << keyWait << ":\n" << game.output();
        game.type(" ");
    }
    ASSERT_TRUE(game.expect(classPrompt));
    // Up to the class prompt: what comes after it (the cursor shown) may not have been read yet.
    const auto throughClassPrompt = [](const std::string& output) {
        return output.substr(0, output.find(classPrompt) + classPrompt.size());
    };
    EXPECT_EQ(throughClassPrompt(game.output()), throughClassPrompt(blocking.output()));
}

// The intro's pauses add up to one minute; at a hundredth of the pace they must still add up to 600 ms,
// plus only the moments its four key waits take to answer.
TEST(StartUpOnTerminal, TheIntroKeepsItsPaceAtASmallScale) {
    using Clock = std::chrono::steady_clock;
    TerminalSession game(gameEnvironment({"KESTRAVA_PAUSE_SCALE=0.01"}));
    ASSERT_TRUE(game.expect(keyPrompt));
    game.type(" ");
    ASSERT_TRUE(game.expect(keyPrompt)) << "the banner's key wait";
    // Every key typed at once, each waiting for its key wait: the time is the game's own, not the test's
    // answers on a loaded machine.
    const auto start = Clock::now();
    game.type("     ");
    for (int keyWait = 0; keyWait < 4; ++keyWait) {
        ASSERT_TRUE(game.expect(keyPrompt));
    }
    ASSERT_TRUE(game.expect(classPrompt));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_GE(took, 600ms);
    EXPECT_LT(took, 900ms);
}

TEST(StartUpOnTerminal, NoColorKeepsTitleAndClearsOnly) {
    TerminalSession game(gameEnvironment({"NO_COLOR=1"}));
    playToClassPrompt(game);
    EXPECT_TRUE(game.output().starts_with("\x1b[22;0t\x1b]0;Kestrava\a" + std::string(ownScreen)));
    EXPECT_NE(game.output().find(clearWindow), std::string::npos);
    EXPECT_EQ(game.output().find(";43m"), std::string::npos) << "a colour sequence despite NO_COLOR";
}

TEST(StartUpPiped, OutputThatIsNotATerminalGetsPlainText) {
    const PipedRun run = runPiped("3\n");
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_TRUE(run.output.starts_with("Zalecanmy ustawienie konsoli na pełny ekran.\n\n"
                                       "Aby kontynuować, naciśnij dowolny klawisz . . . \n\f  888"))
        << run.output.substr(0, 300);
    EXPECT_NE(run.output.find("\fDzień dobry DUSKPORT!\n\n" + std::string(classPrompt) + "\n\f"),
              std::string::npos);
    EXPECT_NE(run.output.find("Nomad (poziom 1.)"), std::string::npos);
    EXPECT_TRUE(run.exit.exited);
    EXPECT_EQ(run.exit.status, 0);
    EXPECT_EQ(run.errors, "");
}

TEST(StartUpPiped, DumbTerminalIsTreatedLikeAPipe) {
    TerminalSession game(gameEnvironment({"TERM=dumb"}));
    playToClassPrompt(game);
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos);
}

TEST(StartUpPiped, AnUnusablePauseScaleIsRefusedBeforeTheGameStarts) {
    for (const char* value : {"", " 1", "-1", "1e3", "inf", "nan", "2x"}) {
        const PipedRun run = runPiped("1\n", gameEnvironment({std::string("KESTRAVA_PAUSE_SCALE=") + value}));
        EXPECT_EQ(run.exit.status, 2) << '"' << value << '"';
        EXPECT_EQ(run.output, "") << '"' << value << '"';
        EXPECT_NE(run.errors.find("KESTRAVA_PAUSE_SCALE"), std::string::npos) << '"' << value << '"';
    }
}

} // namespace
} // namespace kestrava::e2e
