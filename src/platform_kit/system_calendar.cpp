// The calendar as the C library keeps it.
#include "console/platform.hpp"

namespace kestrava {

std::time_t calendarSeconds() {
    return std::time(nullptr);
}

} // namespace kestrava
