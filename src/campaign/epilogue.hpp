// The story that closes the game: the choice of three paths and the chosen ending.
#pragma once

namespace kestrava {

// Starts by waiting for a key, so the last duel's result stays on the screen; returns right after
// the sign-off line.
void playEpilogue();

} // namespace kestrava
