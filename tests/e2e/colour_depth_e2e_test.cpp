// The colours the game draws with follow what the terminal shows: its terminfo entry where one is
// installed, TERM and COLORTERM as they say where none is.
#include "support/game_process.hpp"
#include "support/temporary_directory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kestrava::e2e {
namespace {

// Black on dark yellow, the first colour the game sets, at each depth.
constexpr const char* eightColours = "\x1b[30;43m";
constexpr const char* palette256 = "\x1b[38;5;16;48;5;184m";
constexpr const char* trueColour = "\x1b[38;2;0;0;0;48;2;220;200;0m";

TEST(ColourDepth, FollowsTheTerminalsEntryAndTheEnvironmentWhereThereIsNone) {
    // An entry with direct colour, compiled for the test into a folder of its own that the terminfo
    // search takes first.
    const TemporaryDirectory entries;
    const auto source = entries.path() / "direct.src";
    std::ofstream(source) << "kestrava-direct|a terminal with direct colour,\n"
                             "\tRGB, colors#0x1000000, use=xterm-256color,\n";
    const std::string compile = "tic -x -o " + entries.path().string() + " " + source.string();
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile;

    const struct {
        const char* term;
        const char* colorTerm; // null: unset
        const char* firstColour;
    } cases[] = {
        {"screen", "truecolor", eightColours}, // a multiplexer that drops 24-bit colours passes it on
        {"screen-256color", "truecolor", palette256},
        {"vt100", "truecolor", eightColours},
        {"xterm-mono", "24bit", eightColours},
        {"xterm-256color", nullptr, palette256},
        {"xterm-256color", "truecolor", trueColour},
        {"kestrava-direct", nullptr, trueColour},
        {"kestrava-unknown-256color", nullptr, palette256}, // no entry installed
        {"kestrava-unknown", "truecolor", trueColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + (c.colorTerm ? c.colorTerm : "(unset)"));
        std::vector<std::string> environment = {std::string("TERM=") + c.term,
                                                "TERMINFO=" + entries.path().string()};
        if (c.colorTerm != nullptr) {
            environment.push_back(std::string("COLORTERM=") + c.colorTerm);
        }
        TerminalSession game(gameEnvironment(environment));
        EXPECT_TRUE(game.expect(c.firstColour, 2s)) << game.output().substr(0, 200);
    }
}

} // namespace
} // namespace kestrava::e2e
