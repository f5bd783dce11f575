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
    // A length of 0 means the bytes so far could still grow into a longer key, so the caller must
    // wait for more.
    std::size_t whileMoreMayCome;    // firstKeyLength(typed, false)
    // Once nothing more comes, a cut-off key is taken whole as one key of the bytes present.
    std::size_t onceNothingMoreCame; // firstKeyLength(typed, true)
};

TEST(KeyDecoder, FindsWhereTheFirstKeyEnds) {
    // For example, the OSC reply is 25 bytes: ESC ], "11;", "rgb:", fourteen digits and slashes,
    // and ESC \. An X10 click is ESC [ M plus three raw bytes, UTF-8 or not. A lead byte followed
    // by a plain letter is a key of one byte.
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
        {"Shift-F1 by SS3, a modifier as its parameter", "\x1bO2P2", 4, 4},
        {"SS3 with two parameters", "\x1bO1;2P2", 6, 6},
        {"SS3 cut off in its parameters", "\x1bO1;", 0, 4},
        {"Alt with an arrow", "\x1b\x1b[A2", 4, 4},
        {"Alt with an arrow cut off", "\x1b\x1b[1", 0, 4},
        {"Alt with F1 by SS3", "\x1b\x1bOP2", 4, 4},
        {"Alt+Escape", "\x1b\x1bx", 2, 2},
        {"Alt with a Polish letter", "\x1bą2", 3, 3},
        {"an OSC reply ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\2", 25, 25},
        {"an OSC reply ended by BEL",
         "\x1b]11;rgb:0/0/0\x07"
         "2",
         15, 15},
        {"a DCS reply", "\x1bP1$r0m\x1b\\2", 9, 9},
        {"an APC reply", "\x1b_Gi=1;OK\x1b\\2", 11, 11},
        {"a PM", "\x1b^x\x1b\\2", 5, 5},
        {"an SOS", "\x1bXy\x1b\\2", 5, 5},
        {"a string cut off", "\x1b]11;rgb:00", 0, 11},
        {"a string cut off after an escape that may begin its ST", "\x1bP1$r\x1b", 0, 6},
        {"a string broken by an escape", "\x1b]11;\x1b[A", 5, 5},
        {"a string cancelled by CAN",
         "\x1b]11;\x18"
         "2",
         6, 6},
        {"Alt+] alone", "\x1b]", 0, 2},
        {"an X10 mouse click", "\x1b[M !!2", 6, 6},
        {"an X10 mouse click far right, its bytes not UTF-8",
         "\x1b[M\xe0\xff\xc5"
         "2",
         6, 6},
        {"an X10 mouse click cut off", "\x1b[M !", 0, 5},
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
    std::string shown; // what the finished lines left on the screen
};

// Feeds the keys to one editor with "nothing more comes" set. After each step it keeps a finished
// line, moves on by the bytes consumed, and stops at the input's end or once the keys run out.
Typing typeAtPrompts(const std::string& keys, LineEditor::Placement placement = {},
                     LineEditor::Mode mode = {}) {
    LineEditor editor(mode);
    editor.place(placement);
    Typing result;
    std::string_view rest = keys;
    while (!rest.empty() && !result.ended) {
        const auto step = editor.edit(rest, true);
        result.echo += step.echo;
        if (step.line) {
            result.lines.push_back(*step.line);
            result.shown += step.shownLine;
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

// For example, Backspace over the two-byte ź erases one column, Ctrl-W removes "23 " and leaves "1
// ", and a tab after "1" echoes seven blanks. A line of 5000 sevens is cut to longestLine bytes,
// and Ctrl-D after text hands the line over without a line end.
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
        {"other control keys change nothing", "1\x01\n", "1\n", {"1\n"}, false},
        {"F-keys with parameters change nothing",
         "\x1bO2P\x1bO1;2P\x1b\x1b[A\x1b[15;2~2\n",
         "2\n",
         {"2\n"},
         false},
        {"ill-formed UTF-8 never enters the line",
         "\xed\xa0\x80\xc0\xb1\xe0\x80\xb1\xf4\x90\x80\x80\x80\xff"
         "2\n",
         "2\n",
         {"2\n"},
         false},
        {"nor a control in UTF-8",
         "\xc2\x9b"
         "2\n",
         "2\n",
         {"2\n"},
         false},
        {"a terminal's strings change nothing",
         "\x1b]11;rgb:0000/0000/0000\x1b\\\x1bP>|term 1.0\x1b\\\x1b_Gi=1;OK\x1b\\\x1b]0;tytuł\x07"
         "2\n",
         "2\n",
         {"2\n"},
         false},
        {"a DCS reply before the answer leaves the answer alone",
         "\x1bP1$r0m\x1b\\2\n",
         "2\n",
         {"2\n"},
         false},
        {"mouse clicks change nothing", "\x1b[M !!\x1b[M\xe0\xff\xc5\x1b[<0;9;5M2\n", "2\n", {"2\n"}, false},
        {"a tab stays in the line, echoed as blanks to the next multiple of 8",
         "1\t2\n",
         "1       2\n",
         {"1\t2\n"},
         false},
        {"blanks and a tab before a number", "  \t3\n", "        3\n", {"  \t3\n"}, false},
        {"Backspace over a tab draws the line again",
         "1\t\x7f"
         "2\n",
         "1       \b\b\b\b\b\b\b       \b\b\b\b\b\b\b2\n",
         {"12\n"},
         false},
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

TEST(LineEditor, CtrlZEndsTheLinesTextWhereTheModeSaysAsAConsolesLineModeDoes) {
    // With this mode Ctrl-Z shows as ^Z. After it, keys add nothing and even a line feed is
    // ignored; only a carriage return ends the line. An empty line then ends input, while text
    // typed before the Ctrl-Z is handed on.
    constexpr LineEditor::Mode console{.ctrlZEndsText = true};
    const struct {
        const char* name;
        LineEditor::Mode mode;
        std::string keys;
        std::string echo;
        std::vector<std::string> lines;
        bool ended;
        std::string shown;
    } cases[] = {
        {"elsewhere Ctrl-Z is one more control key", {}, "1\x1a\r", "1\n", {"1\n"}, false, "1\n"},
        {"a line without Ctrl-Z is as anywhere", console, "1\r", "1\n", {"1\n"}, false, "1\n"},
        {"Ctrl-Z on an empty line, then Enter: input ends", console, "\x1a\r5\r", "^Z\n", {}, true, ""},
        {"keys after it add nothing, only Enter ends the line, each Ctrl-Z shows",
         console,
         "\x1a"
         "2\x7f\x15\x04\n\x1a\r",
         "^Z^Z\n",
         {},
         true,
         ""},
        {"a line emptied before Ctrl-Z began with it", console, "1\x7f\x1a\r", "1\b \b^Z\n", {}, true, ""},
        {"Ctrl-Z after text: Enter hands the text on, and the next line is as anywhere",
         console,
         "1\x1a"
         "2\r3\x1a\x1a\r4\r",
         "1^Z\n3^Z^Z\n4\n",
         {"1\n", "3\n", "4\n"},
         false,
         "1^Z\n3^Z^Z\n4\n"},
    };
    for (const auto& c : cases) {
        const Typing typing = typeAtPrompts(c.keys, {}, c.mode);
        EXPECT_EQ(typing.echo, c.echo) << c.name;
        EXPECT_EQ(typing.lines, c.lines) << c.name;
        EXPECT_EQ(typing.ended, c.ended) << c.name;
        EXPECT_EQ(typing.shown, c.shown) << c.name;
    }
}

struct PlacedCase {
    const char* name;
    LineEditor::Placement placement;
    std::string keys;
    std::string echo;
    std::string pending;
};

// Each drawn on a window of `windowColumns` after a prompt that left the cursor in `promptColumn`.
void expectPlacedEdits(const std::vector<PlacedCase>& cases) {
    for (const auto& c : cases) {
        const Typing typing = typeAtPrompts(c.keys, c.placement);
        EXPECT_EQ(typing.echo, c.echo) << c.name;
        EXPECT_EQ(typing.pending, c.pending) << c.name;
    }
}

TEST(LineEditor, ErasesAcrossWrappedRowsAndNeverIntoThePrompt) {
    // Ten columns, the prompt in the first six: "1234" fills the row, "5" starts the next.
    const LineEditor::Placement narrow{10, 6};
    expectPlacedEdits({
        {"Backspace on the row it is on", narrow, "12345\x7f", "12345\b \b", "1234"},
        {"Backspace back onto the row above", narrow, "12345\x7f\x7f", "12345\b \b\x1b[1A\r\x1b[9C\x1b[J",
         "123"},
        {"Backspace at a full row's end", narrow, "1234\x7f", "1234\r\x1b[9C\x1b[J", "123"},
        {"Ctrl-U over two rows", narrow, "12345\x15", "12345\x1b[1A\r\x1b[6C\x1b[J", ""},
        {"Ctrl-W over two rows", narrow, "1 2345\x17", "1 2345\x1b[1A\r\x1b[8C\x1b[J", "1 "},
        {"a tab stops at the window's edge", narrow, "\t\t1", "    1", "\t\t1"},
        {"Backspace on an empty line", narrow, "\x7f\x17\x15", "", ""},
        {"after a prompt that filled its row", {10, 10}, "1\x7f\x7f", "1\b \b", ""},
        {"a tab after such a prompt", {10, 10}, "\t", "        ", "\t"},
        {"a tab from the prompt's column", {80, 58}, "\t1", "      1", "\t1"},
    });
}

TEST(LineEditor, EchoFollowsEachLettersWidth) {
    // A wide letter takes two columns and is erased whole by redrawing from column 58. Erasing a
    // combining mark redraws its bare letter, and further Backspaces stop at the prompt.
    const LineEditor::Placement classPrompt{80, 58};
    expectPlacedEdits({
        {"a wide letter erased whole", classPrompt,
         "１\x7f"
         "2",
         "１\r\x1b[58C\x1b[J2", "2"},
        {"a combining mark erased from its letter", classPrompt,
         "e\u0301\x7f"
         "2",
         "e\u0301\r\x1b[58C\x1b[Je2", "e2"},
        {"then the letter, and nothing of the prompt", classPrompt,
         "e\u0301\x7f\x7f\x7f"
         "2",
         "e\u0301\r\x1b[58C\x1b[Je\b \b2", "2"},
        {"a combining mark with no letter before it, on a blank of its own", classPrompt, "\u0301\x7f",
         " \u0301\r\x1b[58C\x1b[J", ""},
        {"a wide letter that does not fit goes to the next row",
         {10, 9},
         "界\x7f",
         "界\x1b[1A\r\x1b[9C\x1b[J",
         ""},
        {"a wide letter between narrow ones", classPrompt, "1界2\x7f\x7f", "1界2\b \b\r\x1b[59C\x1b[J", "1"},
    });
}

TEST(LineEditor, DrawsTheLineAgainAfterTheScreenWas) {
    LineEditor editor;
    editor.place({10, 6});
    editor.edit("1\t23", true);
    // After the prompt's 6 columns, the 1 ends at column 7 and the tab fills one blank to column
    // 8.
    EXPECT_EQ(editor.shownLine(), "1 23");
    // Drawn again on a wider window: the tab reaches the next multiple of 8 from where the line starts.
    editor.place({80, 4});
    // On the wider window the 1 ends at column 5, and the tab fills three blanks to column 8.
    EXPECT_EQ(editor.shownLine(), "1   23");
    // The 3 and 2 are erased in place; the tab is erased by returning to column 5 and clearing.
    EXPECT_EQ(editor.edit("\x7f\x7f\x7f", true).echo, "\b \b\b \b\r\x1b[5C\x1b[J");
    const auto step = editor.edit("\x04", true);
    EXPECT_EQ(step.line, "1");
    EXPECT_EQ(step.shownLine, "1") << "Ctrl-D leaves no line end on the screen";
}

TEST(LineEditor, ALetterThatDoesNotFitIsRefusedWhole) {
    // The two-byte ą would take the line past longestLine, so it is refused whole: neither kept
    // nor echoed.
    const Typing typing = typeAtPrompts(std::string(LineEditor::longestLine - 1, '1') + "ą");
    EXPECT_EQ(typing.pending.size(), LineEditor::longestLine - 1);
    EXPECT_EQ(typing.echo.size(), LineEditor::longestLine - 1);
}

TEST(LineEditor, KeepsAKeyCutOffUntilItsRestArrives) {
    LineEditor editor;
    // ESC [ may still become a longer key, so only the 4 is consumed; the caller must keep the
    // rest and send it again with what follows.
    auto step = editor.edit("4\x1b[", false);
    EXPECT_EQ(step.consumed, 1U);
    EXPECT_EQ(editor.pending(), "4");
    // The arrow (3 bytes) and the line feed are consumed, finishing the line; "9\n" stays for the
    // next call.
    step = editor.edit("\x1b[A\n9\n", false);
    EXPECT_EQ(step.consumed, 4U) << "the rest stays typed ahead";
    EXPECT_EQ(step.line, "4\n");
    EXPECT_EQ(editor.pending(), "");
}

} // namespace
} // namespace kestrava
