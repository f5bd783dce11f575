// The program's own messages (the usage, the version, refusals, an internal error): each platform folder
// gives these, shown as the game's text is: on a Windows console in UTF-16, whatever its code page.
#pragma once

#include <string_view>

namespace kestrava {

// Each writes `text` at once, so a message and the game's text never change places, and says whether
// all of it was written.
bool writeStandardOutput(std::string_view text);
bool writeStandardError(std::string_view text);
// Where the usage sends the player for more.
extern const std::string_view furtherReading;

} // namespace kestrava
