// Key boundaries in a keyboard's byte stream.
#include "console/key_decoder.hpp"

#include "console/letter_width.hpp"

namespace kestrava {
namespace {

constexpr unsigned char escape = 0x1b;
constexpr unsigned char bell = 0x07;
constexpr unsigned char cancel = 0x18;
constexpr unsigned char substitute = 0x1a;

// The byte after an escape that opens a string (OSC, DCS, SOS, PM, APC): a terminal's reply with a text.
bool opensString(char introducer) {
    return introducer == ']' || introducer == 'P' || introducer == 'X' || introducer == '^' ||
           introducer == '_';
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

// Length of a string whose text begins after its introducer: up to BEL or ST ("ESC \"), or CAN or SUB,
// which cancel it; an escape other than ST ends it before the escape. 0 where `typed` ends first.
std::size_t stringSequenceLength(std::string_view typed) {
    for (std::size_t at = 2; at < typed.size(); ++at) {
        const auto byte = static_cast<unsigned char>(typed[at]);
        if (byte == bell || byte == cancel || byte == substitute) {
            return at + 1;
        }
        if (byte == escape) {
            if (at + 1 == typed.size()) {
                return 0;
            }
            return typed[at + 1] == '\\' ? at + 2 : at;
        }
    }
    return 0;
}

// Length of the sequence an escape and the byte after it begin, or 0 where `typed` ends before its end.
std::size_t introducedSequenceLength(std::string_view typed) {
    if (typed.size() < 2) {
        return 0;
    }
    if (opensString(typed[1])) {
        return stringSequenceLength(typed);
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
    if (typed.size() > 2 && typed[2] == 'M') { // an X10 mouse report: ESC [ M and three bytes of any value
        return typed.size() >= 6 ? 6 : 0;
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

// A control sequence's parameter and intermediate bytes, between "ESC [" and its final byte.
std::string_view parametersOf(std::string_view sequence) {
    return sequence.substr(2, sequence.size() - 3);
}

bool isReportingSequence(std::string_view sequence) {
    const std::string_view parameters = parametersOf(sequence);
    switch (sequence.back()) {
    case 'I': // focus in
    case 'O': // focus out
        return parameters.empty();
    case 'M': // a mouse report in SGR form (a press)
    case 'm': // (a release)
        return parameters.starts_with('<');
    case 'c': // the terminal's attributes (DA, DA2, DA3)
        return parameters.starts_with('?') || parameters.starts_with('>') || parameters.starts_with('=');
    case 'R': // the cursor's position, row;column; row 1 is Shift, Ctrl or Alt with F3 ("ESC [ 1;5 R")
        return parameters.find(';') != std::string_view::npos && !parameters.starts_with("1;");
    case '~': // a bracketed paste's start and end
        return parameters == "200" || parameters == "201";
    default:
        return false;
    }
}

} // namespace

bool beginsString(std::string_view typed) {
    return typed.size() >= 2 && static_cast<unsigned char>(typed[0]) == escape && opensString(typed[1]);
}

bool isTerminalReport(std::string_view key) {
    if (key.size() < 3 || static_cast<unsigned char>(key[0]) != escape) {
        return false;
    }
    if (beginsString(key)) {
        return true; // a string with its text: Alt with the introducer alone is two bytes
    }
    if (key[1] != '[' || key[2] == '[') {
        return false;
    }
    // An X10 mouse report's three bytes are any, so they are not taken for a final byte.
    return key[2] == 'M' ? key.size() == 6 : isReportingSequence(key);
}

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
