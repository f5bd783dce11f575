// Letters as a terminal draws them: whole UTF-8 letters, and how many columns each one takes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kestrava {

struct DecodedLetter {
    char32_t code;
    std::size_t length; // bytes
};

// A byte that carries on a UTF-8 letter rather than starting one.
constexpr bool isContinuationByte(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The letter `bytes` starts with, if they start with a whole, well-formed UTF-8 letter: no stray
// continuation byte, no overlong form, no encoded surrogate, nothing past U+10FFFF.
std::optional<DecodedLetter> decodeLetter(std::string_view bytes);

// Columns a printable letter takes: 0 for a combining mark (and other letters drawn on the one before
// them), 2 for a wide letter (CJK, fullwidth forms, most emoji), 1 for the rest.
int letterColumns(char32_t letter);

} // namespace kestrava
