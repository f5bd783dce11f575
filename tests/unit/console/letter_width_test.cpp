// Letters as the terminal draws them: which bytes make a well-formed letter, and its width in columns.
#include "console/letter_width.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrava {
namespace {

// Each case gives the bytes, the code point decodeLetter must return and how many bytes it takes.
// A case with no code must be refused, and its length of 0 is never compared. Only the first
// letter is read: "7x" gives 7 with length 1 and leaves the x.
TEST(LetterWidth, TakesOnlyWellFormedLetters) {
    const struct {
        const char* name;
        std::string bytes;
        std::optional<char32_t> code;
        std::size_t length;
    } cases[] = {
        {"a digit", "7x", U'7', 1},
        {"a Polish letter", "ą", U'ą', 2},
        {"the last three-byte letter", "\xef\xbf\xbd", U'\ufffd', 3},
        {"the last letter there is", "\xf4\x8f\xbf\xbf", U'\U0010ffff', 4},
        {"a stray continuation byte", "\x80", std::nullopt, 0},
        {"an overlong two-byte form", "\xc1\xb1", std::nullopt, 0},
        {"an overlong three-byte form", "\xe0\x80\xb1", std::nullopt, 0},
        {"an overlong four-byte form", "\xf0\x80\x80\xb1", std::nullopt, 0},
        {"an encoded surrogate", "\xed\xa0\x80", std::nullopt, 0},
        {"past U+10FFFF", "\xf4\x90\x80\x80", std::nullopt, 0},
        {"a letter cut short", "\xc4", std::nullopt, 0},
        {"a letter broken by another byte",
         "\xe2\x82"
         "1",
         std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto letter = decodeLetter(c.bytes);
        // This equality makes the letter present exactly when a code is expected, so *c.code below
        // is only dereferenced for cases that carry one.
        ASSERT_EQ(letter.has_value(), c.code.has_value()) << c.name;
        if (letter) {
            EXPECT_EQ(letter->code, *c.code) << c.name;
            EXPECT_EQ(letter->length, c.length) << c.name;
        }
    }
}

// The widths are 0 for combining marks, the zero-width space and the Hangul vowel, 2 for Hangul
// consonants, CJK, fullwidth forms and emoji, and 1 otherwise. U+0300 and U+0370 test both edges
// of the first block of combining marks, and the soft hyphen still takes a column.
TEST(LetterWidth, KnowsTheColumnsEachLetterTakes) {
    const struct {
        const char* name;
        char32_t letter;
        int columns;
    } cases[] = {
        {"a digit", U'1', 1},
        {"a Polish letter", U'ż', 1},
        {"the soft hyphen", U'\u00ad', 1},
        {"a combining acute", U'\u0301', 0},
        {"the first combining mark", U'\u0300', 0},
        {"the letter after the first marks", U'\u0370', 1},
        {"the zero-width space", U'\u200b', 0},
        {"a Hangul vowel drawn on its consonant", U'\u1160', 0},
        {"a Hangul consonant", U'\u1100', 2},
        {"a CJK letter", U'界', 2},
        {"a fullwidth digit", U'１', 2},
        {"a halfwidth katakana", U'\uff71', 1},
        {"an emoji", U'\U0001f600', 2},
        {"a CJK letter past the basic plane", U'\U00020000', 2},
    };
    // letterColumns takes a single code point, so each case tests one letter on its own with
    // nothing before or after it.
    for (const auto& c : cases) {
        EXPECT_EQ(letterColumns(c.letter), c.columns) << c.name;
    }
}

} // namespace
} // namespace kestrava
