// The console of the platform the game is built for: each platform folder has one.
#pragma once

#include "console/console_backend.hpp"

#include <memory>

namespace kestrava {

// Set up from the process's own surroundings (its terminal, its environment); pauseScale multiplies
// every pause (0 for none). The console gives back whatever it changed when it is destroyed.
std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale);

} // namespace kestrava
