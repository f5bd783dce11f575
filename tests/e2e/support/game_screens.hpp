// What the end-to-end tests look for on the player's screen, and the way to the class prompt.
#pragma once

#include "game_process.hpp"

#include <string_view>

namespace kestrava::e2e {

inline constexpr std::string_view keyPrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";
inline constexpr std::string_view classPrompt = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): ";
inline constexpr std::string_view resetColours = "\x1b[0m";

// From the first screen to the class prompt: the recommendation, the banner and four intro screens.
void playToClassPrompt(TerminalSession& game);
// Line editing and echo back on, colours reset as the last thing written.
void expectTerminalGivenBack(const TerminalSession& game);

} // namespace kestrava::e2e
