// Story text written line by line, each line followed by its line ends and a pause.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestrava {

struct PacedLine {
    std::string_view text;
    int lineEnds;
    std::uint32_t pauseMilliseconds;
};

void writePaced(std::span<const PacedLine> lines);

} // namespace kestrava
