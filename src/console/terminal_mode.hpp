// Decisions taken from the environment, as pure functions so every case is easy to check.
#pragma once

#include <optional>

namespace kestrava {

struct TerminalMode {
    bool escapeSequences; // title, colours and clears as control sequences; otherwise a form feed clears
    bool colours;         // colour sequences, unless the player asked for none
    bool keyWaits;        // input is a terminal that can be asked for a single key
};

// term and noColor are the values of TERM and NO_COLOR, or null when unset.
TerminalMode decideTerminalMode(bool outputIsTerminal, bool inputIsTerminal, const char* term,
                                const char* noColor);

// The factor applied to every pause: digits with an optional fraction ("0", "0.5", "2").
// Unset means 1; anything else is refused. Values past the doubles saturate.
std::optional<double> parsePauseScale(const char* text);

} // namespace kestrava
