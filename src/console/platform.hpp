// The console of the platform the game is built for: each platform folder has one.
#pragma once

#include "console/backend.hpp"

#include <memory>
#include <ostream>
#include <string_view>

namespace kestrava {

// Set up from the process's own surroundings (its terminal, its environment); pauseScale multiplies
// every pause (0 for none). The console gives back whatever it changed when it is destroyed.
std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale);

// The program's own messages (the usage, the version, refusals, an internal error) go to these, shown
// as the game's text is: on a Windows console in UTF-16, whatever its code page.
std::ostream& standardOutput();
std::ostream& standardError();
// Where the usage sends the player for more.
extern const std::string_view furtherReading;

} // namespace kestrava
