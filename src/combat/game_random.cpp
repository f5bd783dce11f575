// A linear congruential generator with a 32-bit state, the same numbers on every platform.
#include "combat/game_random.hpp"

#include <utility>

namespace kestrava {
namespace {

std::uint32_t state = 1;
GameClock gameClock = [] { return std::time(nullptr); };

} // namespace

void seedRandom(std::uint32_t seed) {
    state = seed;
}

std::int32_t nextRandom() {
    state = state * 214013u + 2531011u;
    return static_cast<std::int32_t>((state >> 16) & 0x7fffu);
}

void reseedFromClock() {
    seedRandom(static_cast<std::uint32_t>(gameClock()));
}

ScopedGameClock::ScopedGameClock(GameClock clock) : previous_(std::exchange(gameClock, std::move(clock))) {}
ScopedGameClock::~ScopedGameClock() {
    gameClock = std::move(previous_);
}

} // namespace kestrava
