// One key press, however many bytes the terminal sends for it.
#include "console/posix/key_reader.hpp"

#include "console/posix/descriptor_io.hpp"

namespace kestrava {
namespace {

// The bytes of one key arrive together; a lone Escape is followed by nothing for this long.
constexpr int restOfKeyMilliseconds = 30;
constexpr unsigned char escape = 0x1b;

bool readByte(int fd, unsigned char& byte) {
    return readSome(fd, reinterpret_cast<char*>(&byte), 1) == 1;
}

// The next byte of the same key, if it comes at once.
bool readFollowingByte(int fd, unsigned char& byte) {
    return readSomeWithin(fd, reinterpret_cast<char*>(&byte), 1, restOfKeyMilliseconds) == 1;
}

void readEscapeSequence(int fd) {
    unsigned char byte = 0;
    if (!readFollowingByte(fd, byte)) {
        return; // the Escape key alone
    }
    if (byte == 'O') { // SS3: one final byte (F1-F4, keypad)
        readFollowingByte(fd, byte);
    } else if (byte == '[') { // CSI: parameters, then a final byte from '@' to '~'
        bool first = true;
        while (readFollowingByte(fd, byte)) {
            const bool linuxConsoleFunctionKey = first && byte == '['; // ESC [ [ A is F1 there
            first = false;
            if (!linuxConsoleFunctionKey && byte >= 0x40 && byte <= 0x7e) {
                break;
            }
        }
    }
    // Anything else is Alt with a key: the two bytes make one key.
}

void readRestOfLetter(int fd, unsigned char lead) {
    const int continuationBytes = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    unsigned char byte = 0;
    for (int i = 0; i < continuationBytes && readFollowingByte(fd, byte); ++i) {
    }
}

} // namespace

bool readOneKey(int fd) {
    unsigned char first = 0;
    if (!readByte(fd, first)) {
        return false;
    }
    if (first == escape) {
        readEscapeSequence(fd);
    } else if (first >= 0xc0) {
        readRestOfLetter(fd, first);
    }
    return true;
}

} // namespace kestrava
