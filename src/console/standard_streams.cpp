// The program's messages on the C++ standard streams, and the manual page: where text is bytes.
#include "console/standard_streams.hpp"

#include <iostream>

namespace kestrava {

std::ostream& standardOutput() {
    return std::cout;
}

std::ostream& standardError() {
    return std::cerr;
}

const std::string_view furtherReading = "man kestrava";

} // namespace kestrava
