// Counting a piece of text in a transcript or a terminal's output.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrava::testing {

inline std::size_t occurrences(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace kestrava::testing
