// The experience that ends the stage of each level.
#pragma once

#include <cstdint>

namespace kestrava {

// 300, 800 and 1300 for levels 1, 2 and 3.
constexpr std::int32_t stageThreshold(std::int32_t level) {
    return level * 500 - 200;
}

} // namespace kestrava
