// Whole-number reading with stream semantics: blanks skipped, optional sign, digits up to the first
// other character, which stays for the next read.
#include "console/choice_reader.hpp"

#include <limits>

namespace kestrava {
namespace {

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

} // namespace

int ChoiceReader::peek(ConsoleBackend& input) {
    // This is a loop, not a single test, so a piece that is empty asks for another; each refill
    // replaces pending_ and drops the text already consumed.
    while (position_ == pending_.size()) {
        // Once the end has been seen, the backend is not asked again, so every later peek returns
        // -1 at once.
        if (inputEnded_) {
            return -1;
        }
        auto more = input.readInput();
        if (!more) {
            inputEnded_ = true;
            return -1;
        }
        pending_ = std::move(*more);
        position_ = 0;
    }
    // The cast through unsigned char keeps bytes above 127 positive, so they are never mistaken
    // for -1.
    return static_cast<unsigned char>(pending_[position_]);
}

void ChoiceReader::skipToNextLine(ConsoleBackend& input) {
    for (int c = peek(input); c != -1; c = peek(input)) {
        // The line end is consumed too, so the next read starts on the following line; at end of
        // input the skip simply stops.
        ++position_;
        if (c == '\n') {
            return;
        }
    }
}

std::int32_t ChoiceReader::read(ConsoleBackend& input) {
    // A number that was bad or out of range drops the rest of its line once, before the next read
    // begins.
    if (discardRestOfLine_) {
        skipToNextLine(input);
        discardRestOfLine_ = false;
    }
    int c = peek(input);
    while (isBlank(c)) {
        ++position_;
        c = peek(input);
    }
    if (c == -1) {
        throw InputEnded{};
    }

    const bool negative = c == '-';
    if (c == '+' || c == '-') {
        ++position_;
        c = peek(input);
    }
    // With no digit after the optional sign, the result is 0 and the character stays; the discard
    // then removes the rest of the line. For example, "abc" gives 0.
    if (!isDigit(c)) {
        discardRestOfLine_ = true;
        return 0;
    }

    // Magnitude saturates just past the int32 range, which is all the range check needs.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; isDigit(c); c = peek(input)) {
        // The cap at limit + 1 stops overflow yet stays outside both ends: 9999999999 caps to
        // 2147483649 and returns the maximum, while -2147483648 stays exact.
        magnitude = std::min(magnitude * 10 + (c - '0'), limit + 1);
        ++position_;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Values out of range clamp to the nearer end and mark the line for discard.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        discardRestOfLine_ = true;
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        discardRestOfLine_ = true;
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace kestrava
