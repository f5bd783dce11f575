// The Linux console's palette sequences (ESC ] P n rrggbb), from the game's 24-bit shades.
#include "console/console_palette.hpp"

#include "console/terminal_sequences.hpp"

#include <iterator>

namespace kestrava::console_palette {

bool isLinuxConsole(const char* term) {
    // A null TERM counts as an empty name, so it is never the Linux console.
    const std::string_view name = term != nullptr ? term : "";
    // This accepts the bare name and any variant with a dash suffix.
    return name == "linux" || name.starts_with("linux-");
}

std::string gameShades() {
    constexpr char digits[] = "0123456789abcdef";
    const sequences::Shade entries[] = {sequences::blackShade, sequences::darkRedShade,
                                        sequences::darkGreenShade, sequences::darkYellowShade};
    std::string bytes;
    // The array position is the palette entry, so black is 0 and dark yellow is 3, matching SGR 30
    // to 33.
    for (std::size_t entry = 0; entry < std::size(entries); ++entry) {
        bytes += "\x1b]P";
        bytes += digits[entry];
        // Red, green and blue follow as two lowercase hex digits each, high nibble first.
        for (const unsigned char part : {entries[entry].red, entries[entry].green, entries[entry].blue}) {
            bytes += digits[part >> 4];
            bytes += digits[part & 0xF];
        }
    }
    return bytes;
}

} // namespace kestrava::console_palette
