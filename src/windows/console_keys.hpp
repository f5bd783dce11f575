// Key events of the Windows console turned into the bytes a terminal would send for the same keys,
// so numeric prompts go through the same line editor as on every other platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrava {

// What the console reports for one key event (its KEY_EVENT_RECORD, without the system types).
struct ConsoleKeyEvent {
    bool keyDown = false;
    std::uint16_t virtualKey = 0;
    char16_t unit = 0;                 // UTF-16 code unit of the character, 0 for keys without one
    std::uint32_t controlKeyState = 0; // the console's modifier flags
};

// Groups the events of one key press: its key-down, its key-up, the modifiers around it, an
// Alt+numpad code, the two halves of a letter beyond the 16-bit range.
class ConsoleKeys {
  public:
    // The bytes of a finished press (empty for a key without text, such as an arrow or F1), or
    // nothing while the event is not a press of its own. Escape clears the line (Ctrl-U),
    // Backspace is Ctrl-H, Enter a carriage return, Ctrl-Z itself (0x1a, which the line editor takes as the
    // console's line mode does).
    std::optional<std::string> press(const ConsoleKeyEvent& event);

  private:
    char16_t highSurrogate_ = 0; // the first half of a letter, waiting for its second
};

} // namespace kestrava
