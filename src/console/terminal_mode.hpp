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
    bool lineEditing = false; // both ends are the terminal: keys are read one by one from start to end
                              // and the game edits typed lines itself, echoing them to the screen
    ColourDepth depth = ColourDepth::eight; // of the colour sequences
};

// term and noColor are the values of TERM and NO_COLOR, or null when unset.
TerminalMode decideTerminalMode(bool outputIsTerminal, bool inputIsTerminal, const char* term,
                                const char* noColor);

// term and colorTerm are the values of TERM and COLORTERM, or null when unset.
ColourDepth decideColourDepth(const char* term, const char* colorTerm);

// The factor applied to every pause: digits with an optional fraction ("0", "0.5", "2").
// Unset means 1; anything else is refused. Values past the doubles saturate.
std::optional<double> parsePauseScale(const char* text);

} // namespace kestrava
