// Writing story text at the pace of its pauses.
#include "campaign/paced_text.hpp"

#include "console/operations.hpp"

namespace kestrava {

void writePaced(std::span<const PacedLine> lines) {
    for (const auto& line : lines) {
        writeLine(line.text, line.lineEnds);
        pauseFor(line.pauseMilliseconds);
    }
}

} // namespace kestrava
