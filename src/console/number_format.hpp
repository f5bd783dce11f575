// How the game writes numbers: floats like printf's "%g" (six significant digits), integers plainly.
#pragma once

#include <cstdint>
#include <string>

namespace kestrava {

std::string formatFloat(float value);
std::string formatInteger(std::int32_t value);

} // namespace kestrava
