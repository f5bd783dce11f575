// Keys as the keyboard sends them: where each key ends, and what the line editor makes of them.
#include "console/key_decoder.hpp"
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrava {
namespace {

struct KeyCase {
    const char* name;
    std::string typed;
    std::size_t whileMoreMayCome;    // firstKeyLength(typed, false)
    std::size_t onceNothingMoreCame; // firstKeyLength(typed, true)
};

TEST(KeyDecoder, FindsWhereTheFirstKeyEnds) {
    const std::vector<KeyCase> cases = {
        {"a letter, the next waiting", "ab", 1, 1},
        {"a lone Escape", "\x1b", 0, 1},
        {"an arrow", "\x1b[A1", 3, 3},
        {"Ctrl+Right with parameters", "\x1b[1;5C", 6, 6},
        {"an arrow cut off", "\x1b[1;", 0, 4},
        {"the Linux console's F1", "\x1b[[A", 4, 4},
        {"F1 by SS3", "\x1bOP", 3, 3},
        {"Alt+x", "\x1bx2", 2, 2},
        {"a two-byte letter", "ąb", 2, 2},
        {"a three-byte letter", "€1", 3, 3},
        {"a four-byte letter", "\xf0\x9f\x98\x80", 4, 4},
        {"a letter cut off", "\xc5", 0, 1},
        {"a letter broken by another key",
         "\xc5"
         "a",
         1, 1},
        {"nothing", "", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstKeyLength(c.typed, false), c.whileMoreMayCome) << c.name;
        EXPECT_EQ(firstKeyLength(c.typed, true), c.onceNothingMoreCame) << c.name;
    }
}

// What the player sees and what the number reader gets from a run of keys, all typed at one prompt
// after another.
struct Typing {
    std::string echo;
    std::vector<std::string> lines;
    bool ended = false;
    std::string pending;
};

Typing typeAtPrompts(const std::string& keys) {
    LineEditor editor;
    Typing result;
    std::string_view rest = keys;
    while (!rest.empty() && !result.ended) {
        const auto step = editor.edit(rest, true);
        result.echo += step.echo;
        if (step.line) {
            result.lines.push_back(*step.line);
        }
        result.ended = step.inputEnded;
        rest.remove_prefix(step.consumed);
    }
    result.pending = editor.pending();
    return result;
}

struct EditCase {
    const char* name;
    std::string keys;
    std::string echo;
    std::vector<std::string> lines;
    bool ended;
};

TEST(LineEditor, EditsLikeATerminalsLineMode) {
    const std::string longLine(5000, '7');
    const std::string longest(LineEditor::longestLine, '7');
    const std::vector<EditCase> cases = {
        {"keys typed ahead, then Enter", "12\n", "12\n", {"12\n"}, false},
        {"Enter as a carriage return", "3\r", "3\n", {"3\n"}, false},
        {"Backspace takes a whole letter", "2ź\x7f\n", "2ź\b \b\n", {"2\n"}, false},
        {"Ctrl-H too, and nothing at the line's start", "\b1\b3\n", "1\b \b3\n", {"3\n"}, false},
        {"Ctrl-U takes the line",
         "12\x15"
         "3\n",
         "12\b \b\b \b3\n",
         {"3\n"},
         false},
        {"Ctrl-W takes the last word", "1 23 \x17\n", "1 23 \b \b\b \b\b \b\n", {"1 \n"}, false},
        {"an arrow changes nothing", "1\x1b[D2\n", "12\n", {"12\n"}, false},
        {"other control keys change nothing", "\t1\x01\n", "1\n", {"1\n"}, false},
        {"a paste of two lines", "1\n2\n", "1\n2\n", {"1\n", "2\n"}, false},
        {"Ctrl-D on an empty line ends input",
         "\x04"
         "5\n",
         "",
         {},
         true},
        {"Ctrl-D on a typed line hands it over", "5\x04", "5", {"5"}, false},
        {"a line stops at 4095 bytes", longLine + "\n", longest + "\n", {longest + "\n"}, false},
    };
    for (const auto& c : cases) {
        const Typing typing = typeAtPrompts(c.keys);
        EXPECT_EQ(typing.echo, c.echo) << c.name;
        EXPECT_EQ(typing.lines, c.lines) << c.name;
        EXPECT_EQ(typing.ended, c.ended) << c.name;
    }
}

TEST(LineEditor, ALetterThatDoesNotFitIsRefusedWhole) {
    const Typing typing = typeAtPrompts(std::string(LineEditor::longestLine - 1, '1') + "ą");
    EXPECT_EQ(typing.pending.size(), LineEditor::longestLine - 1);
    EXPECT_EQ(typing.echo.size(), LineEditor::longestLine - 1);
}

TEST(LineEditor, KeepsAKeyCutOffUntilItsRestArrives) {
    LineEditor editor;
    auto step = editor.edit("4\x1b[", false);
    EXPECT_EQ(step.consumed, 1U);
    EXPECT_EQ(editor.pending(), "4");
    step = editor.edit("\x1b[A\n9\n", false);
    EXPECT_EQ(step.consumed, 4U) << "the rest stays typed ahead";
    EXPECT_EQ(step.line, "4\n");
    EXPECT_EQ(editor.pending(), "");
}

} // namespace
} // namespace kestrava
