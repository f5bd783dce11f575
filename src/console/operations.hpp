// The console operations that every screen of the game is made of.
#pragma once

#include "console/colour_attribute.hpp"

#include <cstdint>
#include <string_view>

namespace kestrava {

void writeText(std::string_view text);
void writeNumber(float value);
void writeNumber(std::int32_t value);
void writeLineEnds(int count = 1);
// A text followed by its line ends: the shape of nearly every line the game writes.
void writeLine(std::string_view text, int lineEnds = 1);

void clearScreen();
// Throws InputEnded once the keyboard is gone, as readChoice does once input has ended.
void waitForKey();
void pauseFor(std::uint32_t milliseconds);
void setTextColour(ColourAttribute attribute);
// One whole number typed by the player; an entry without digits gives 0, one out of range its bound.
std::int32_t readChoice();
// Tells the console which numbers the next prompts' menu lists, first to last.
void offerChoices(std::int32_t first, std::int32_t last);

void setWindowTitle(std::string_view title);
// The whole window black on dark yellow, what is already shown included.
void applyWindowColours();
// Rows too long for the window are cut at its edge until called with false: for pictures, which
// wrapped rows would break apart.
void setLongRowsCut(bool cut);
// Starts the looping background music; returns at once and never fails.
void startMusic(std::string_view fileName);

} // namespace kestrava
