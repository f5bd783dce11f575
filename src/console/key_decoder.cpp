// Key boundaries in a keyboard's byte stream.
#include "console/key_decoder.hpp"

#include "console/letter_width.hpp"

namespace kestrava {
namespace {

constexpr unsigned char escape = 0x1b;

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

// Length of the key that is not an escape at the front of `typed`: one byte or one UTF-8 letter; 0
// where `typed` ends inside the letter.
std::size_t plainKeyLength(std::string_view typed) {
    const std::size_t letter = letterLength(static_cast<unsigned char>(typed[0]));
    std::size_t length = 1;
    while (length < letter && length < typed.size() &&
           isContinuationByte(static_cast<unsigned char>(typed[length]))) {
        ++length;
    }
    // A letter cut short by a byte that cannot continue it ends where it was cut.
    return length < letter && length == typed.size() ? 0 : length;
}

// Length of a control sequence whose parameters begin at `at`: parameter and intermediate bytes, then
// a final one; 0 where `typed` ends first.
std::size_t controlSequenceLength(std::string_view typed, std::size_t at) {
    for (; at < typed.size(); ++at) {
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

// Length of the sequence an escape and the byte after it begin, or 0 where `typed` ends before its end.
std::size_t introducedSequenceLength(std::string_view typed) {
    if (typed.size() < 2) {
        return 0;
    }
    if (typed[1] == 'O') { // SS3: F1-F4 and the keypad, with modifiers as parameters ("ESC O 1;2 P")
        return controlSequenceLength(typed, 2);
    }
    if (typed[1] != '[') { // Alt with a key
        const std::size_t key = plainKeyLength(typed.substr(1));
        return key == 0 ? 0 : key + 1;
    }
    if (typed.size() > 2 && typed[2] == '[') { // the Linux console's F1-F5: ESC [ [ A-E
        return typed.size() > 3 ? 4 : 0;
    }
    return controlSequenceLength(typed, 2); // CSI
}

// Length of the key an escape begins, or 0 where `typed` ends before its end.
std::size_t escapeSequenceLength(std::string_view typed) {
    if (typed.size() < 2 || static_cast<unsigned char>(typed[1]) != escape) {
        return introducedSequenceLength(typed);
    }
    // Alt with a function key ("ESC ESC [ A"), or Alt+Escape.
    if (typed.size() < 3) {
        return 0;
    }
    if (typed[2] != '[' && typed[2] != 'O') {
        return 2;
    }
    const std::size_t sequence = introducedSequenceLength(typed.substr(1));
    return sequence == 0 ? 0 : sequence + 1;
}

} // namespace

std::size_t firstKeyLength(std::string_view typed, bool complete) {
    if (typed.empty()) {
        return 0;
    }
    const std::size_t length =
        static_cast<unsigned char>(typed[0]) == escape ? escapeSequenceLength(typed) : plainKeyLength(typed);
    if (length == 0) {
        return complete ? typed.size() : 0;
    }
    return length;
}

} // namespace kestrava
