// The title banner shown once at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kestrava {

inline constexpr std::size_t titleBannerRows = 15;
inline constexpr std::size_t titleBannerWidth = 145;
extern const std::array<std::string_view, titleBannerRows> titleBanner;

// The banner's rows, each with its line end, then two empty lines.
void writeTitleBanner();

} // namespace kestrava
