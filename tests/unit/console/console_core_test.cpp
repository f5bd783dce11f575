// The console core on a scripted platform: which primitives each operation calls in each mode, the
// keyboard's end, the pause schedule and the repaint.
#include "console/core.hpp"
#include "console/plain_text.hpp"
#include "console/terminal_sequences.hpp"
#include "fake_platform.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace kestrava {
namespace {

// Instants count nanoseconds, so 5 * ms is five milliseconds.
constexpr Instant ms = nanosecondsPerMillisecond;
using Event = FakePlatform::Event;
using Kind = FakePlatform::Event::Kind;

// A keyboard and a screen named xterm; pipes leaves every field at its default, so neither end is
// a terminal.
constexpr Platform::Surroundings terminal{.outputIsScreen = true, .inputIsKeyboard = true, .term = "xterm"};
constexpr Platform::Surroundings pipes{};

// The core on a fake platform it owns, the fake still in reach.
struct Console {
    // The raw pointer is taken before ownership moves into the core. It stays usable only while
    // core lives.
    explicit Console(Platform::Surroundings around, std::vector<Event> script = {},
                     std::string wholeInput = {}, double pauseScale = 1) {
        auto owned = std::make_unique<FakePlatform>(around, std::move(script), std::move(wholeInput));
        platform = owned.get();
        core = std::make_unique<ConsoleCore>(std::move(owned), pauseScale);
    }
    FakePlatform* platform;
    std::unique_ptr<ConsoleCore> core;
};

// With neither end a terminal, the title, colour and row-cut calls log nothing. The clear becomes
// a form feed, and the key wait prints the key prompt and a line end without reading.
TEST(ConsoleCore, PlainOutputGetsTextAloneAndInputIsReadWhole) {
    Console console(pipes, {}, "12\n3");
    console.core->setWindowTitle("Kestrava");
    console.core->applyWindowColours();
    console.core->setTextColour(heroHitColour);
    console.core->setLongRowsCut(true);
    console.core->clearScreen();
    console.core->write("tekst");
    EXPECT_TRUE(console.core->waitForKey()) << "no keyboard: nothing to wait for";
    EXPECT_EQ(console.platform->log(),
              "<take>" + std::string(formFeed) + "tekst" + std::string(keyPrompt) + "\n");
    // The whole input comes back in one read, unsplit, and every later read returns nothing.
    EXPECT_EQ(console.core->readInput(), "12\n3") << "one whole read";
    EXPECT_EQ(console.core->readInput(), std::nullopt);
    EXPECT_EQ(console.core->readInput(), std::nullopt) << "and nothing on every call after";
    EXPECT_TRUE(console.platform->typingWaits().empty());
}

TEST(ConsoleCore, OnATerminalKeysAreReadOneByOneAndTypedLinesEditedAndEchoed) {
    // At 5 ms "x1" arrives: the x satisfies the key wait and the 1 stays typed ahead. At 6 ms the
    // 2 is typed and erased, and at 7 ms the 3 and Enter finish the line.
    Console console(
        terminal,
        {{Kind::typing, 5 * ms, "x1"}, {Kind::typing, 6 * ms, "2\x7f"}, {Kind::typing, 7 * ms, "3\r"}});
    console.core->applyWindowColours();
    console.platform->clearLog();
    EXPECT_TRUE(console.core->waitForKey());
    EXPECT_EQ(console.platform->log(), std::string(keyPrompt) + "<cursor shown><cursor hidden>\n")
        << "key mode is kept throughout: nothing switched around the wait";
    console.platform->clearLog();
    EXPECT_EQ(console.core->readInput(), "13\n") << "the 1 typed ahead after the key, the 2 erased";
    // The cursor is shown only while a line is being read. The erase of the 2 is echoed as back,
    // blank, back.
    EXPECT_EQ(console.platform->log(), "<cursor shown>12\b \b3\n<cursor hidden>");
}

// What the core takes depends on the ends: colours only with a screen and a usable TERM, and lines
// and key mode only where it must edit lines itself.
TEST(ConsoleCore, ModesFollowTheEnds) {
    const struct {
        Platform::Surroundings around;
        const char* taken;
    } cases[] = {
        {terminal, "<take screen colours keys lines><key mode>"},
        {{.outputIsScreen = true, .inputIsKeyboard = true, .term = "dumb"},
         "<take keys>"}, // an editor's shell buffer: its own line mode and echo for answers
        {{.outputIsScreen = true, .inputIsKeyboard = true, .noColor = "1"},
         "<take screen keys lines><key mode>"},
        {{.inputIsKeyboard = true}, "<take keys>"},
        {{.inputIsKeyboard = true, .keyEvents = true},
         "<take keys lines><key mode>"}, // key events: always edited
        {{.outputIsScreen = true}, "<take screen colours>"},
    };
    for (const auto& c : cases) {
        const Console console(c.around);
        EXPECT_EQ(console.platform->log(), c.taken);
    }
}

TEST(ConsoleCore, WherePlatformsSayCtrlZEndsALinesTextTheLineEditorTakesItSo) {
    const Platform::Surroundings console{
        .outputIsScreen = true, .inputIsKeyboard = true, .keyEvents = true, .ctrlZEndsText = true};
    // Ctrl-Z first, then Enter, ends input and echoes ^Z; after a 7 the same keys hand over "7\n".
    Console ended(console, {{Kind::typing, 0, "\x1a", true}, {Kind::typing, 1 * ms, "\r", true}});
    ended.platform->clearLog();
    EXPECT_EQ(ended.core->readInput(), std::nullopt) << "Ctrl-Z began the line: input ends";
    EXPECT_EQ(ended.platform->log(), "^Z\n");

    Console line(console, {{Kind::typing, 0, "7\x1a", true}, {Kind::typing, 1 * ms, "\r", true}});
    EXPECT_EQ(line.core->readInput(), "7\n");
}

TEST(ConsoleCore, AKeyWaitWithTheTerminalsLineModeAroundItTakesKeyModeForTheKeyAlone) {
    // With only the keyboard taken, key mode is switched on for the wait and line mode put back
    // after it.
    Console console({.inputIsKeyboard = true}, {{Kind::typing, 0, "a"}});
    EXPECT_TRUE(console.core->waitForKey());
    EXPECT_EQ(console.platform->log(), "<take keys><key mode>" + std::string(keyPrompt) + "<line mode>\n");
}

TEST(ConsoleCore, TheKeyboardsEndEndsKeyWaitsAndReadsOnceTheTypingIsUsedUp) {
    // The 7 answers the first wait; once the keyboard has gone, the second wait returns false and
    // both reads return nothing. Only two typing waits happen in all.
    Console console(terminal, {{Kind::typing, 0, "7"}, {Kind::keyboardGone, 1 * ms}});
    EXPECT_TRUE(console.core->waitForKey()) << "typed before the keyboard went";
    EXPECT_FALSE(console.core->waitForKey());
    EXPECT_EQ(console.core->readInput(), std::nullopt);
    EXPECT_EQ(console.core->readInput(), std::nullopt);
    EXPECT_EQ(console.platform->typingWaits().size(), 2U) << "no wait once the keyboard said it was gone";
}

TEST(ConsoleCore, PausesKeepToTheirScheduleUntilThePlayersTimeBreaksItOff) {
    // sleeps() records each sleep's deadline. The first two pauses end at 500 and 1000, counted
    // from deadlines rather than wake times; after the answer at 1200 the schedule restarts, so
    // the third ends at 1700.
    Console console(terminal, {{Kind::typing, 1200 * ms, "1\r"}});
    console.core->pauseFor(500);
    console.core->pauseFor(500);
    console.core->readInput(); // the player's time: answered 200 ms after the last pause
    console.core->pauseFor(500);
    EXPECT_EQ(console.platform->sleeps(), (std::vector<Instant>{500 * ms, 1000 * ms, 1700 * ms}))
        << "the pause after the answer starts at the answer, not 5 ms before it";

    // A scale of 0.5 halves 300 ms to 150; at 0 the core never sleeps.
    Console scaled(pipes, {}, {}, 0.5);
    scaled.core->pauseFor(300);
    Console none(pipes, {}, {}, 0);
    none.core->pauseFor(300);
    EXPECT_EQ(scaled.platform->sleeps(), std::vector<Instant>{150 * ms});
    EXPECT_TRUE(none.platform->sleeps().empty()) << "no pauses at all at scale 0";
}

TEST(ConsoleCore, APauseOutlastsWakeUpsAndKeepsTheTypingThatCameMeanwhile) {
    Console console(
        terminal, {{Kind::repaint, 100 * ms}, {Kind::typing, 200 * ms, "4"}, {Kind::typing, 600 * ms, "\r"}});
    // The fake now lets events cut a sleep short, so the pause is woken at 100 and 200 ms and must
    // sleep again toward the same 500 ms deadline.
    console.platform->readKeysWhileSleeping();
    console.core->pauseFor(500);
    EXPECT_EQ(console.platform->sleeps(), (std::vector<Instant>{500 * ms, 500 * ms, 500 * ms}))
        << "woken for the repaint and the typing, the pause still ends at its deadline";
    EXPECT_EQ(console.platform->now(), 500 * ms);
    // The 4 typed during the pause is kept, and the Enter at 600 ms finishes the line.
    EXPECT_EQ(console.core->readInput(), "4\n");
}

TEST(ConsoleCore, ARepaintDrawsTheScreenAndTheHalfTypedLineAgain) {
    // The 1 is typed before the repaint at 5 ms, so the redraw must include the half-typed line
    // after the prompt.
    Console console(terminal,
                    {{Kind::typing, 0, "1"}, {Kind::repaint, 5 * ms}, {Kind::typing, 9 * ms, "\r"}});
    console.platform->setWindowColumns(80);
    console.core->applyWindowColours();
    console.core->write("Wybierz: ");
    console.platform->clearLog();
    EXPECT_EQ(console.core->readInput(), "1\n");
    // The expected redraw: hide the cursor, set the colours, wrap long rows, clear the window,
    // then the prompt with the typed 1, and show the cursor again.
    const std::string drawn = std::string(sequences::hideCursor) +
                              sequences::colourOf(baseColour, ColourDepth::eight) +
                              std::string(sequences::wrapLongRows) + std::string(sequences::clearWindow) +
                              "Wybierz: 1" + std::string(sequences::showCursor);
    EXPECT_NE(console.platform->log().find(drawn), std::string::npos)
        << "expected the whole screen drawn again, the cursor shown as it was, in: "
        << console.platform->log();
}

TEST(ConsoleCore, TheFarewellIsTheLastScreensTextOnAScreenAndNothingOnPlainOutput) {
    // On a screen the farewell carries the last screen's text; on plain output that text was
    // already written, so the farewell is empty.
    Console screen(terminal);
    screen.core->write("koniec");
    screen.core->leaveLastScreen();
    EXPECT_NE(screen.platform->log().find("<farewell koniec>"), std::string::npos) << screen.platform->log();
    Console plain(pipes);
    plain.core->write("koniec");
    plain.core->leaveLastScreen();
    EXPECT_EQ(plain.platform->log(), "<take>koniec<farewell >");
}

} // namespace
} // namespace kestrava
