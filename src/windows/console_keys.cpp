// Key presses from console key events.
#include "windows/console_keys.hpp"

namespace kestrava {
namespace {

// Virtual-key codes and modifier flags, as the console reports them.
constexpr std::uint16_t backKey = 0x08;
constexpr std::uint16_t returnKey = 0x0d;
constexpr std::uint16_t shiftKey = 0x10;
constexpr std::uint16_t controlKey = 0x11;
constexpr std::uint16_t menuKey = 0x12; // Alt
constexpr std::uint16_t capsLockKey = 0x14;
constexpr std::uint16_t escapeKey = 0x1b;
constexpr std::uint16_t leftWindowsKey = 0x5b;
constexpr std::uint16_t appsKey = 0x5d;
constexpr std::uint16_t numpad0Key = 0x60;
constexpr std::uint16_t numpad9Key = 0x69;
constexpr std::uint16_t numLockKey = 0x90;
constexpr std::uint16_t scrollLockKey = 0x91;
constexpr std::uint16_t leftShiftKey = 0xa0;
constexpr std::uint16_t rightMenuKey = 0xa5;
// Ctrl+C only reaches the game as a signal, so it has no case here; every other press, letters and
// Ctrl+Z included, goes through the default path.
constexpr std::uint32_t altPressed = 0x0001 | 0x0002; // right or left Alt

constexpr char ctrlH = 0x08;
constexpr char ctrlU = 0x15;

// Keys that only change what another key means, or a lock's state: never a press of their own.
bool isModifier(std::uint16_t key) {
    // The two ranges also take in the keys coded between their ends: the right Windows key, and
    // the left and right Shift, Control and Alt keys, which the console reports apart from the
    // generic ones.
    return key == shiftKey || key == controlKey || key == menuKey || key == capsLockKey ||
           (key >= leftWindowsKey && key <= appsKey) || key == numLockKey || key == scrollLockKey ||
           (key >= leftShiftKey && key <= rightMenuKey);
}

// Encodes one code point in one to four bytes by its size; for example, U+00E9 is below 0x800, so
// it becomes 0xc3 (0xc0 | 3) and then 0xa9 (0x80 | 0x29).
void appendUtf8(std::string& bytes, char32_t letter) {
    const auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (letter < 0x80) {
        bytes += byte(letter);
    } else if (letter < 0x800) {
        bytes += byte(0xc0 | (letter >> 6));
        bytes += byte(0x80 | (letter & 0x3f));
    } else if (letter < 0x10000) {
        bytes += byte(0xe0 | (letter >> 12));
        bytes += byte(0x80 | ((letter >> 6) & 0x3f));
        bytes += byte(0x80 | (letter & 0x3f));
    } else {
        bytes += byte(0xf0 | (letter >> 18));
        bytes += byte(0x80 | ((letter >> 12) & 0x3f));
        bytes += byte(0x80 | ((letter >> 6) & 0x3f));
        bytes += byte(0x80 | (letter & 0x3f));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

} // namespace

std::optional<std::string> ConsoleKeys::press(const ConsoleKeyEvent& event) {
    // An Alt+numpad code: the digits go down with Alt held, the letter comes with Alt's release.
    const bool altCodeLetter = !event.keyDown && event.virtualKey == menuKey && event.unit != 0;
    if (!event.keyDown && !altCodeLetter) {
        return std::nullopt;
    }
    // The numpad digits of an Alt code are swallowed, so they are not typed as digits as well.
    if (event.keyDown && ((event.controlKeyState & altPressed) != 0 && event.virtualKey >= numpad0Key &&
                          event.virtualKey <= numpad9Key)) {
        return std::nullopt;
    }
    if (event.keyDown && isModifier(event.virtualKey)) {
        return std::nullopt;
    }
    // These keys give their control byte whatever unit the console attaches.
    switch (event.virtualKey) {
    case escapeKey:
        return std::string(1, ctrlU);
    case backKey:
        return std::string(1, ctrlH);
    case returnKey:
        return std::string(1, '\r');
    default:
        break;
    }
    std::string bytes;
    // A high half is held until the next event brings its low half; the early returns above leave
    // it waiting.
    if (isHighSurrogate(event.unit)) {
        highSurrogate_ = event.unit;
        return std::nullopt;
    }
    if (isLowSurrogate(event.unit)) {
        if (highSurrogate_ != 0) {
            // For example, 0xd83d then 0xde00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1f600. A
            // low half with no high half before it gives an empty press.
            appendUtf8(bytes, 0x10000 + ((char32_t{highSurrogate_} - 0xd800) << 10) + (event.unit - 0xdc00));
        }
    } else if (event.unit != 0) {
        appendUtf8(bytes, event.unit);
    }
    // Any event that reaches this point drops a waiting high half, so it never pairs with a later,
    // unrelated low half.
    highSurrogate_ = 0;
    return bytes;
}

} // namespace kestrava
