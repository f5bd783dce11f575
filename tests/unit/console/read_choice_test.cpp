// Whole-number input with the semantics of a C++ input stream, one invalid-choice per bad line.
#include "console/operations.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kestrava {
namespace {

// Reads `count` numbers from the typed lines; returns them and whether input ended early.
struct Reads {
    // Holds one entry per readChoice call, in order; an invalid entry shows up as 0.
    std::vector<std::int32_t> numbers;
    // Set from the transcript, not from readChoice itself.
    bool inputEnded = false;
};

// Runs readChoice `count` times inside a recorded game fed with `typed`. The expected vector's
// size sets `count`, so each case must ask for exactly as many reads as its input answers.
Reads readNumbers(const std::string& typed, std::size_t count) {
    Reads reads;
    const std::string transcript = testing::recordGame(typed, [&] {
        while (reads.numbers.size() < count) {
            reads.numbers.push_back(readChoice());
        }
    });
    // The recorder marks input running out with this closing line, so its presence means some read
    // hit the end of the input.
    reads.inputEnded = transcript.ends_with("<input ended>\n");
    return reads;
}

// A bad entry reads as 0 and drops the rest of its line. For example, "2abc 9\n4\n" gives 2, then
// 0 for "abc 9", then 4 from the next line. A number out of range gives the nearest bound and also
// drops its line's rest, so the 1 after 99999999999 is never read.
TEST(ReadChoice, StreamSemantics) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* name;
        const char* typed;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"blanks before a number", "   3\n", {3}},
        {"tab and plus sign", "\t+2\n", {2}},
        {"leading zeros", "007\n", {7}},
        {"minus sign", "-1\n", {-1}},
        {"empty lines do not answer", "\n\n  \n5\n", {5}},
        {"two numbers answer two reads", "1 2\n", {1, 2}},
        {"a tab between two numbers, as a typed line keeps it", "1\t2\n", {1, 2}},
        {"letters after digits: the number, then one invalid entry, then a new line",
         "2abc 9\n4\n",
         {2, 0, 4}},
        {"a letter is one invalid entry per line", "x\ny z\n3\n", {0, 0, 3}},
        {"sign without digits", "- 5\n6\n", {0, 6}},
        {"too large: the upper bound, rest of line dropped", "99999999999 1\n7\n", {max, 7}},
        {"too small: the lower bound", "-2147483649\n8\n", {min, 8}},
        {"the range's own ends", "2147483647 -2147483648\n", {max, min}},
        {"a number ending the input", "12", {12}},
    };
    for (const auto& c : cases) {
        const Reads reads = readNumbers(c.typed, c.expected.size());
        EXPECT_EQ(reads.numbers, c.expected) << c.name;
        // Each case supplies enough answers, so none may end the input; "12" without a newline
        // still counts as answered.
        EXPECT_FALSE(reads.inputEnded) << c.name;
    }
}

TEST(ReadChoice, EndOfInputEndsTheRead) {
    // Each string runs out before the third read. "x\n" yields one invalid entry and "4" one
    // number, then the input ends.
    for (const char* typed : {"", "  \n\n", "x\n", "4"}) {
        const Reads reads = readNumbers(typed, 3);
        EXPECT_TRUE(reads.inputEnded) << '"' << typed << '"';
    }
}

TEST(ReadChoice, RestOfALineServesTheNextPrompt) {
    // The second prompt is answered from the same line, without the player typing again.
    const std::string transcript = testing::recordGame("1 2\n", [] {
        writeText("first: ");
        writeNumber(readChoice());
        writeText(" second: ");
        writeNumber(readChoice());
    });
    // The first prompt shows the typed line, and the second is answered silently from the line's
    // rest.
    EXPECT_EQ(transcript, "first: <typed \"1 2\">\n1 second: 2");
}

} // namespace
} // namespace kestrava
