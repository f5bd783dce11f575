// One whole run of the game, from the window title to the last line.
#pragma once

namespace kestrava {

// Throws InputEnded if the player's input ends on the way.
void playGame();

} // namespace kestrava
