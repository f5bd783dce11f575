// The numbered menus that take one whole number per line and ask again until it is listed.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrava {

// Reads numbers into `choice` until one lies from `first` to `last`. Every number read is kept
// in `choice`, listed or not; each read is followed by a line end, each refusal by `reaskText`.
void readMenuChoice(std::int32_t& choice, std::int32_t first, std::int32_t last, std::string_view reaskText);

} // namespace kestrava
