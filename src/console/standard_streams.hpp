// The program's own messages (the usage, the version, refusals, an internal error): each platform folder
// gives these, shown as the game's text is: on a Windows console in UTF-16, whatever its code page.
#pragma once

#include <ostream>
#include <string_view>

namespace kestrava {

std::ostream& standardOutput();
std::ostream& standardError();
// Where the usage sends the player for more.
extern const std::string_view furtherReading;

} // namespace kestrava
