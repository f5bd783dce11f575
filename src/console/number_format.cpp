// Number formats, independent of any locale.
#include "console/number_format.hpp"

#include <array>
#include <charconv>

namespace kestrava {

std::string formatFloat(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(value), std::chars_format::general, 6);
    return {buffer.data(), result.ptr};
}

std::string formatInteger(std::int32_t value) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

} // namespace kestrava
