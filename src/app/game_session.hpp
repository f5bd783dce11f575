// One run of the game from opening the console to the exit status, whichever way it ends.
#pragma once

#include "console/backend.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace kestrava {

// Exit status when something the game did not foresee went wrong (an error escaped the game).
inline constexpr int internalErrorStatus = 70;

// Opens the console, plays, and gives the console back before anything is reported. Returns 0 after
// the normal end and after the end of input; after an escaping error, reports one line through
// `reportError` and returns internalErrorStatus.
int runGameSession(const std::function<std::unique_ptr<ConsoleBackend>()>& openConsole,
                   const std::function<void()>& play,
                   const std::function<void(std::string_view)>& reportError);

} // namespace kestrava
