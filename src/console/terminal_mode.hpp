// Decisions taken from the environment, as pure functions so every case is easy to check.
#pragma once

#include <optional>

namespace kestrava {

// How many colours the terminal shows, which decides the shades of the game's colours.
enum class ColourDepth { eight, palette256, trueColour };

struct TerminalMode {
    bool escapeSequences;     // title, colours and clears as control sequences; otherwise a form feed clears
    bool colours;             // colour sequences, unless the player asked for none
    bool keyWaits;            // input is a terminal that can be asked for a single key
    bool lineEditing = false; // both ends are the terminal, and not a dumb one: keys are read one by one
                              // from start to end and the game edits typed lines itself, echoing them
    ColourDepth depth = ColourDepth::eight; // of the colour sequences
};

// term and noColor are the values of TERM and NO_COLOR, or null when unset.
TerminalMode decideTerminalMode(bool outputIsTerminal, bool inputIsTerminal, const char* term,
                                const char* noColor);

// Whether the locale that LC_ALL, LC_CTYPE and LANG name (each null when unset) leaves the game's text
// in UTF-8: one that names UTF-8, none, C or POSIX. Otherwise the locale's character set is asked.
bool localeKeepsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// What a terminal's terminfo entry says of its colours.
struct TerminfoColours {
    int colours;       // `colors`: how many it shows; 0 or less for none
    bool directColour; // the `RGB` flag: any 24-bit colour
};

// term and colorTerm are the values of TERM and COLORTERM, or null when unset; entry is what TERM's
// terminfo entry says, where one is installed. The entry decides, and COLORTERM raises it to 24 bits only
// where it has 256 colours and is not screen's (which passes COLORTERM on from the terminal outside and
// drops 24-bit colours); without an entry, COLORTERM and a TERM naming 256color say it.
ColourDepth decideColourDepth(const char* term, const char* colorTerm, std::optional<TerminfoColours> entry);

// The factor applied to every pause: digits with an optional fraction ("0", "0.5", "2").
// Unset means 1; anything else is refused. Values past the doubles saturate.
std::optional<double> parsePauseScale(const char* text);

} // namespace kestrava
