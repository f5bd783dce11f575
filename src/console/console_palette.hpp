// The Linux console's palette: its fixed colours read badly in the game's pairs, so the game sets the
// entries it uses to its own shades while it holds the terminal.
#pragma once

#include <string>
#include <string_view>

namespace kestrava::console_palette {

// TERM names the Linux console.
bool isLinuxConsole(const char* term);
// Sets colours 0 to 3 (black, red, green, yellow: SGR 30 to 33 and 40 to 43) to the game's shades.
std::string gameShades();
// The console's own palette again.
inline constexpr std::string_view reset = "\x1b]R";

} // namespace kestrava::console_palette
