// What the game asks of the web page it plays in: the page shows its text, takes the player's keys
// and answers, and plays its music.
#pragma once

#include "console/operations.hpp"

#include <string>
#include <string_view>

namespace kestrava::page {

// The text (UTF-8) goes on the page at once, in the colour given; `picture` rows are kept whole
// and scaled to the page's width instead of wrapping.
void write(std::string_view text, ColourAttribute colour, bool picture);
void clear();
void setTitle(std::string_view title);
// Hands the page back its event loop until the player presses a key, taps the page or the button
// that goes on; a key typed ahead answers at once.
void awaitKey();
// Hands the page back its event loop until the player sends the answer field's line (without its
// line end). The page shows the answer after the prompt itself; keys typed ahead fill the field.
std::string readLine();
// Hands the page back its event loop until about when the monotonic clock (emscripten_get_now)
// reaches `milliseconds`: a timer may end a little early.
void sleepUntil(double milliseconds);
// Returns at once: the page plays the music when the browser lets it.
void startMusic(std::string_view fileName);
// The game has ended: the music stops and the page offers a new game.
void end();

} // namespace kestrava::page
