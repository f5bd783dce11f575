// The program's messages on the C library's standard streams, and the manual page: where text is bytes.
#include "console/platform.hpp"

#include <cstdio>

namespace kestrava {
namespace {

bool writeAtOnce(std::FILE* stream, std::string_view text) {
    const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && whole;
}

} // namespace

bool writeStandardOutput(std::string_view text) {
    return writeAtOnce(stdout, text);
}

bool writeStandardError(std::string_view text) {
    return writeAtOnce(stderr, text);
}

const std::string_view furtherReading = "man kestrava";

} // namespace kestrava
