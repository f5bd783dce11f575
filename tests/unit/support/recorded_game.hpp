// Runs a piece of the game in-process on the console core over a recording platform, with a fixed clock.
#pragma once

#include "combat/game_random.hpp"
#include "console/backend.hpp"
#include "occurrences.hpp"
#include "transcript_platform.hpp"

#include <ctime>
#include <functional>
#include <string>

namespace kestrava::testing {

// A clock that stands still at one second; every re-seed gives the same numbers.
inline GameClock fixedClock(std::time_t second) {
    return [second] { return second; };
}

// A clock that moves on by one second each time it is read.
GameClock steppedClock(std::time_t firstSecond);

// A player who types the same line every time, `times` times, then stops.
TranscriptPlatform::Typist typingAlways(std::string line, int times);

// Resets the run's shared numbers, then plays `part` with the typist's lines as the player's input.
// Returns the transcript; input running out ends the part with "<input ended>", as the game would end.
std::string recordGame(TranscriptPlatform::Typist typist, const std::function<void()>& part,
                       GameClock clock = fixedClock(1000));
std::string recordGame(const std::string& typedLines, const std::function<void()>& part,
                       GameClock clock = fixedClock(1000));

} // namespace kestrava::testing
