// What the game asks of the web page it plays in: the page shows its text, takes the player's keys
// and answers, and plays its music.
#pragma once

#include "console/operations.hpp"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kestrava::page {

// While the page brings back a game from its record (after a reload), its key waits and prompts are
// answered from the record at once, without handing back the event loop, and the pauses it had slept
// are skipped; the page shows the screen once the record has no answer or slept pause left.

// The text (UTF-8) goes on the page at once, in the colour given (the page knows the game's colours
// by name); `picture` rows are kept whole and scaled to the page's width instead of wrapping.
void write(std::string_view text, ColourAttribute colour, bool picture);
void clear();
void setTitle(std::string_view title);
// Hands the page back its event loop until the player presses a key, taps the page or the button
// that goes on; a key typed ahead answers at once.
void awaitKey();
// Hands the page back its event loop until the player sends the answer field's line (without its
// line end). The page shows the answer after the prompt itself; keys typed ahead fill the field.
std::string readLine();
// True for a pause the game brought back had slept already: the page skips it.
bool skipsPause();
// Hands the page back its event loop until the monotonic clock (emscripten_get_now) reaches
// `milliseconds`.
void sleepUntil(double milliseconds);
// The menu's numbers, shown as buttons at the prompts that follow.
void offerChoices(std::int32_t first, std::int32_t last);
// The calendar time in whole seconds, as the page records it for bringing the game back.
std::time_t calendarSeconds();
// Returns at once: the page plays the music when the browser lets it.
void startMusic(std::string_view fileName);
// The game has ended: the music stops and the page offers a new game.
void end();

} // namespace kestrava::page
