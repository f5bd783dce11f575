// Terminal capabilities and the pause scale, decided from given values.
#include "console/terminal_mode.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

namespace kestrava {

TerminalMode decideTerminalMode(bool outputIsTerminal, bool inputIsTerminal, const char* term,
                                const char* noColor) {
    const bool escapes = outputIsTerminal && !(term != nullptr && std::string_view{term} == "dumb");
    const bool coloursRefused = noColor != nullptr && *noColor != '\0';
    return {escapes, escapes && !coloursRefused, inputIsTerminal, outputIsTerminal && inputIsTerminal};
}

ColourDepth decideColourDepth(const char* term, const char* colorTerm) {
    const std::string_view colours = colorTerm != nullptr ? colorTerm : "";
    if (colours == "truecolor" || colours == "24bit") {
        return ColourDepth::trueColour;
    }
    if (term != nullptr && std::string_view{term}.find("256color") != std::string_view::npos) {
        return ColourDepth::palette256;
    }
    return ColourDepth::eight;
}

std::optional<double> parsePauseScale(const char* text) {
    if (text == nullptr) {
        return 1.0;
    }
    // Exactly digits, optionally a point and more digits: no sign, blank, exponent or word.
    const std::string_view value{text};
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto wholeEnd = std::find_if_not(value.begin(), value.end(), isDigit);
    if (wholeEnd == value.begin()) {
        return std::nullopt;
    }
    if (wholeEnd != value.end()) {
        if (*wholeEnd != '.' || wholeEnd + 1 == value.end() ||
            !std::all_of(wholeEnd + 1, value.end(), isDigit)) {
            return std::nullopt;
        }
    }
    double scale = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (error == std::errc::result_out_of_range) {
        // Every value of this form is a scale: past the doubles it saturates, below them it is none.
        const bool atLeastOne = std::any_of(value.begin(), wholeEnd, [](char c) { return c != '0'; });
        return atLeastOne ? std::numeric_limits<double>::max() : 0.0;
    }
    if (error != std::errc{} || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return scale;
}

} // namespace kestrava
