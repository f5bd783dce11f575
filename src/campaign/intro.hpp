// The story that opens the game: five screens of text paced by pauses.
#pragma once

namespace kestrava {

// Returns with the last screen still shown, so the class prompt follows below it.
void playIntro();

} // namespace kestrava
