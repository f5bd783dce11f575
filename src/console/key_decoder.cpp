// Key boundaries in a keyboard's byte stream.
#include "console/key_decoder.hpp"

namespace kestrava {
namespace {

constexpr unsigned char escape = 0x1b;

bool isContinuationByte(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The bytes a UTF-8 lead byte announces, itself included; a stray byte stands alone.
std::size_t letterLength(unsigned char lead) {
    if (lead >= 0xf0 && lead < 0xf8) {
        return 4;
    }
    if (lead >= 0xe0) {
        return lead < 0xf0 ? 3 : 1;
    }
    return lead >= 0xc0 ? 2 : 1;
}

// Length of an escape sequence, or 0 where `typed` ends before its final byte.
std::size_t escapeSequenceLength(std::string_view typed) {
    if (typed.size() < 2) {
        return 0;
    }
    const auto introducer = static_cast<unsigned char>(typed[1]);
    if (introducer == 'O') { // SS3: one final byte (F1-F4, keypad)
        return typed.size() >= 3 ? 3 : 0;
    }
    if (introducer != '[') {
        return 2; // Alt with a key
    }
    std::size_t at = 2;
    if (at < typed.size() && typed[at] == '[') { // the Linux console's F1-F5: ESC [ [ A-E
        return typed.size() > at + 1 ? at + 2 : 0;
    }
    for (; at < typed.size(); ++at) { // CSI: parameter and intermediate bytes, then a final one
        const auto byte = static_cast<unsigned char>(typed[at]);
        if (byte >= 0x40 && byte <= 0x7e) {
            return at + 1;
        }
        if (byte < 0x20 || byte > 0x3f) {
            return at; // not a sequence after all: the key ends before this byte
        }
    }
    return 0;
}

} // namespace

std::size_t firstKeyLength(std::string_view typed, bool complete) {
    if (typed.empty()) {
        return 0;
    }
    const auto first = static_cast<unsigned char>(typed[0]);
    std::size_t length = 1;
    if (first == escape) {
        length = escapeSequenceLength(typed);
    } else if (const std::size_t letter = letterLength(first); letter > 1) {
        length = 1;
        while (length < letter && length < typed.size() &&
               isContinuationByte(static_cast<unsigned char>(typed[length]))) {
            ++length;
        }
        // A letter cut short by a byte that cannot continue it ends where it was cut.
        if (length < letter && length == typed.size()) {
            length = 0;
        }
    }
    if (length == 0) {
        return complete ? typed.size() : 0;
    }
    return length;
}

} // namespace kestrava
