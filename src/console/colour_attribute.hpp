// Colours as the game names them, shared by the game's operations and the platforms that show them.
#pragma once

#include <cstdint>

namespace kestrava {

// Text colour in bits 0-3, background in bits 4-7.
using ColourAttribute = std::uint16_t;
inline constexpr ColourAttribute baseColour = 0x60;     // black on dark yellow, all text
inline constexpr ColourAttribute heroHitColour = 0x62;  // dark green: damage the hero dealt
inline constexpr ColourAttribute heroHurtColour = 0x64; // dark red: damage the hero took

} // namespace kestrava
