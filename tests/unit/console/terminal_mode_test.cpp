// What the terminal gets, decided from the environment.
#include "console/terminal_mode.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kestrava {
namespace {

// In every row, escapes need output to a terminal and a TERM other than "dumb", and an unset TERM
// counts as capable. Colours additionally need NO_COLOR unset or empty. Key waits follow only
// whether input is a terminal. Line editing holds just where escapes hold and input is a terminal.
TEST(TerminalMode, DecidedFromOutputInputTermAndNoColor) {
    const struct {
        bool outputIsTerminal, inputIsTerminal;
        const char* term;
        const char* noColor;
        bool escapes, colours, keyWaits, lineEditing;
    } cases[] = {
        {true, true, "xterm-256color", nullptr, true, true, true, true},
        {true, true, nullptr, nullptr, true, true, true, true},
        {true, true, "xterm", "", true, true, true, true}, // NO_COLOR set but empty counts as unset
        {true, true, "xterm", "1", true, false, true, true},
        // An editor's shell buffer: its own line mode and echo for answers, single keys for key waits.
        {true, true, "dumb", nullptr, false, false, true, false},
        {false, true, "xterm", nullptr, false, false, true, false}, // output piped, keys still awaited
        {true, false, "xterm", nullptr, true, true, false, false},  // input piped
        {false, false, "xterm", nullptr, false, false, false, false},
    };
    for (const auto& c : cases) {
        const TerminalMode mode =
            decideTerminalMode(c.outputIsTerminal, c.inputIsTerminal, c.term, c.noColor);
        EXPECT_EQ(mode.escapeSequences, c.escapes) << c.term << " " << c.outputIsTerminal;
        EXPECT_EQ(mode.colours, c.colours) << c.term << " " << (c.noColor ? c.noColor : "(unset)");
        EXPECT_EQ(mode.keyWaits, c.keyWaits);
        EXPECT_EQ(mode.lineEditing, c.lineEditing)
            << c.term << " " << c.outputIsTerminal << c.inputIsTerminal;
    }
}

// The first non-empty of LC_ALL, LC_CTYPE and LANG decides. None set, "C" and "POSIX" keep UTF-8.
// Otherwise the codeset after the dot must be UTF-8 or utf8, and a modifier after @ is allowed. A
// locale naming no codeset counts as not UTF-8.
TEST(LocaleCharacterSet, Utf8WhereTheLocaleNamesItOrNone) {
    const struct {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        bool keepsUtf8;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"", "", "", true},
        {nullptr, nullptr, "C", true},
        {nullptr, nullptr, "POSIX", true},
        {nullptr, nullptr, "pl_PL.UTF-8", true},
        {nullptr, nullptr, "pl_PL.utf8", true},
        {nullptr, nullptr, "sr_RS.UTF-8@latin", true},
        {nullptr, nullptr, "pl_PL.ISO-8859-2", false},
        {nullptr, nullptr, "pl_PL", false}, // the locale's own default character set, whichever it is
        {nullptr, "pl_PL.ISO-8859-2", "pl_PL.UTF-8", false}, // LC_CTYPE before LANG
        {"C", "pl_PL.ISO-8859-2", nullptr, true},            // LC_ALL before both
        {"", "pl_PL.ISO-8859-2", nullptr, false},            // an empty one counts as unset
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localeKeepsUtf8(c.lcAll, c.lcCtype, c.lang), c.keepsUtf8)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

// An unset variable (nullptr) means scale 1.0. Only plain digits are accepted, optionally followed
// by a dot and at least one more digit. Signs, spaces, exponents, names, hex, commas and a bare
// leading or trailing dot are refused.
TEST(PauseScale, DigitsWithOptionalFraction) {
    EXPECT_EQ(parsePauseScale(nullptr), 1.0);
    // 400 zeros put huge at 10 to the 400th, past the largest double, which is why it saturates to
    // max; tiny likewise underflows to 0.
    const std::string manyZeros(400, '0');
    const std::string huge = "1" + manyZeros;
    const std::string tiny = "0." + manyZeros + "1";
    const std::string hugeWithFraction = "9" + manyZeros + ".5";
    const struct {
        std::string text;
        double scale;
    } accepted[] = {
        {"0", 0.0},
        {"0.5", 0.5},
        {"2", 2.0},
        {"010.250", 10.25},
        {manyZeros + "3." + manyZeros, 3.0},
        {huge, std::numeric_limits<double>::max()}, // saturates
        {hugeWithFraction, std::numeric_limits<double>::max()},
        {tiny, 0.0},
    };
    for (const auto& c : accepted) {
        EXPECT_EQ(parsePauseScale(c.text.c_str()), c.scale) << '"' << c.text << '"';
    }
    for (const char* refused : {"", " ", " 1", "1 ", "+1", "-1", "-0", "1e3", "inf", "nan", "1.", ".5",
                                "1.2.3", "2x", "0x10", "1,5"}) {
        EXPECT_FALSE(parsePauseScale(refused).has_value()) << '"' << refused << '"';
    }
}

} // namespace
} // namespace kestrava
