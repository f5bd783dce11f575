// Terminal capabilities and the pause scale, decided from given values.
#include "console/terminal_mode.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace kestrava {

TerminalMode decideTerminalMode(bool outputIsTerminal, bool inputIsTerminal, const char* term,
                                const char* noColor) {
    const bool dumb = term != nullptr && std::string_view{term} == "dumb";
    const bool escapes = outputIsTerminal && !dumb;
    const bool coloursRefused = noColor != nullptr && *noColor != '\0';
    // A dumb terminal (an editor's shell buffer) keeps its own line mode and echo for typed lines.
    return {escapes, escapes && !coloursRefused, inputIsTerminal, escapes && inputIsTerminal};
}

bool localeKeepsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    std::string_view name;
    for (const char* value : {lcAll, lcCtype, lang}) { // the first one set names the locale
        if (value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    if (name.empty() || name == "C" || name == "POSIX") {
        return true;
    }
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    // "UTF-8", "utf8", "Utf-8": the same character set.
    std::string characterSet;
    for (const char c : name.substr(dot + 1, name.find('@', dot) - dot - 1)) {
        if (c != '-' && c != '_') {
            characterSet += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return characterSet == "utf8";
}

ColourDepth decideColourDepth(const char* term, const char* colorTerm, std::optional<TerminfoColours> entry) {
    const std::string_view name = term != nullptr ? term : "";
    const std::string_view colours = colorTerm != nullptr ? colorTerm : "";
    const bool claimsTrueColour = colours == "truecolor" || colours == "24bit";
    if (!entry) {
        if (claimsTrueColour) {
            return ColourDepth::trueColour;
        }
        return name.find("256color") != std::string_view::npos ? ColourDepth::palette256 : ColourDepth::eight;
    }
    if (entry->colours < 256 && !entry->directColour) {
        return ColourDepth::eight;
    }
    const bool screens = name == "screen" || name.starts_with("screen-") || name.starts_with("screen.");
    return entry->directColour || (claimsTrueColour && !screens) ? ColourDepth::trueColour
                                                                 : ColourDepth::palette256;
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
    // strtod rather than from_chars, which not every edition's library has for floating point; the
    // game never changes the numeric locale, so the point is "." here. Every value of this form is a
    // scale: past the doubles it saturates, below them it is none.
    const double scale = std::strtod(std::string(value).c_str(), nullptr);
    return std::isinf(scale) ? std::numeric_limits<double>::max() : scale;
}

} // namespace kestrava
