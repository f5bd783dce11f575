// Console key events as the line editor and the key wait see them: one press per key, whatever the events.
#include "windows/console_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kestrava {
namespace {

// Bits of the events' control-key state, with the same values as the Windows LEFT_ALT_PRESSED,
// LEFT_CTRL_PRESSED and SHIFT_PRESSED.
constexpr std::uint32_t leftAlt = 0x0002;
constexpr std::uint32_t leftCtrl = 0x0008;
constexpr std::uint32_t shift = 0x0010;

// A unit of 0 is an event that carries no text, as modifier and arrow keys do here.
ConsoleKeyEvent down(std::uint16_t key, char16_t unit = 0, std::uint32_t state = 0) {
    return {true, key, unit, state};
}
ConsoleKeyEvent up(std::uint16_t key, char16_t unit = 0, std::uint32_t state = 0) {
    return {false, key, unit, state};
}

// The presses that a sequence of events makes, each as its bytes.
std::vector<std::string> pressesOf(const std::vector<ConsoleKeyEvent>& events) {
    // A new ConsoleKeys for each sequence, so a pending surrogate half or Alt+numpad code cannot
    // reach the next case.
    ConsoleKeys keys;
    std::vector<std::string> presses;
    for (const auto& event : events) {
        // Events that finish no press give nothing; an empty string is still a press, one without
        // text.
        if (auto bytes = keys.press(event)) {
            presses.push_back(*bytes);
        }
    }
    return presses;
}

// In the AltGr case Ctrl and Alt are both held, yet the letter gives only its text as two UTF-8
// bytes. The two surrogate halves give one four-byte press. In the Alt+numpad case the text
// arrives on the Alt release, and the numpad keys make no press. Escape gives "\x15", and Shift,
// Alt, Caps Lock and Num Lock alone give none.
TEST(ConsoleKeys, EachKeyIsOnePressWithTheBytesATerminalSends) {
    const struct {
        const char* name;
        std::vector<ConsoleKeyEvent> events;
        std::vector<std::string> presses;
    } cases[] = {
        {"a digit, down and up", {down('1', u'1'), up('1', u'1')}, {"1"}},
        {"Shift with a letter",
         {down(0x10, 0, shift), down('A', u'A', shift), up('A', u'A', shift), up(0x10)},
         {"A"}},
        {"a Polish letter", {down(0xde, u'ą'), up(0xde, u'ą')}, {"\xc4\x85"}},
        {"AltGr with a letter",
         {down(0x11, 0, leftCtrl), down(0x12, 0, leftCtrl | leftAlt), down('S', u'ś', leftCtrl | leftAlt),
          up('S', u'ś'), up(0x12), up(0x11)},
         {"\xc5\x9b"}},
        {"a letter beyond 16 bits in two halves",
         {down(0xe7, 0xd83d), down(0xe7, 0xde00)},
         {"\xf0\x9f\x98\x80"}},
        {"an Alt+numpad code",
         {down(0x12, 0, leftAlt), down(0x61, 0, leftAlt), up(0x61, 0, leftAlt), down(0x65, 0, leftAlt),
          up(0x65, 0, leftAlt), up(0x12, u'A')},
         {"A"}},
        {"Alt alone", {down(0x12, 0, leftAlt), up(0x12)}, {}},
        {"an arrow: a press without text", {down(0x26), up(0x26)}, {""}},
        {"Escape clears the line", {down(0x1b, 0x1b), up(0x1b, 0x1b)}, {"\x15"}},
        {"Backspace", {down(0x08, 0x08)}, {"\x08"}},
        {"Enter", {down(0x0d, u'\r')}, {"\r"}},
        {"Ctrl+Z, for the line to take", {down(0x11, 0, leftCtrl), down('Z', 0x1a, leftCtrl)}, {"\x1a"}},
        {"Ctrl+W", {down('W', 0x17, leftCtrl)}, {"\x17"}},
        {"Caps Lock and Num Lock", {down(0x14), up(0x14), down(0x90), up(0x90)}, {}},
    };
    for (const auto& c : cases) {
        // All cases run in one test, so c.name names the case that failed.
        EXPECT_EQ(pressesOf(c.events), c.presses) << c.name;
    }
}

} // namespace
} // namespace kestrava
