// The game's colours at each depth and the title sequence.
#include "console/terminal_sequences.hpp"

namespace kestrava::sequences {

const char* colourOf(ColourAttribute attribute, ColourDepth depth) {
    // Black, dark green and dark red on dark yellow. With more than 8 colours the yellow is lighter
    // and the green and red darker, so each line reads at 4.5:1 or better (black at 7:1 or better).
    switch (depth) {
    case ColourDepth::trueColour:
        switch (attribute) {
        case heroHitColour:
            return "\x1b[38;2;0;80;0;48;2;220;200;0m";
        case heroHurtColour:
            return "\x1b[38;2;160;0;0;48;2;220;200;0m";
        default:
            return "\x1b[38;2;0;0;0;48;2;220;200;0m";
        }
    case ColourDepth::palette256:
        switch (attribute) {
        case heroHitColour:
            return "\x1b[38;5;22;48;5;184m";
        case heroHurtColour:
            return "\x1b[38;5;124;48;5;184m";
        default:
            return "\x1b[38;5;16;48;5;184m";
        }
    case ColourDepth::eight:
        break;
    }
    switch (attribute) {
    case heroHitColour:
        return "\x1b[32;43m";
    case heroHurtColour:
        return "\x1b[31;43m";
    default:
        return "\x1b[30;43m";
    }
}

std::string windowTitle(std::string_view title) {
    return "\x1b]0;" + std::string(title) + "\a";
}

} // namespace kestrava::sequences
