// The game's one random generator and the clock its seeds come from.
// Re-seeding within the same second repeats the same numbers, which the duels rely on.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace kestrava {

void seedRandom(std::uint32_t seed);
// The next number, 0 to 32767.
std::int32_t nextRandom();
// Seeds the generator with the calendar time in whole seconds, read once from the game clock.
void reseedFromClock();

using GameClock = std::function<std::time_t()>;

// Replaces the game clock (the C library's time) for as long as it lives.
class ScopedGameClock {
  public:
    explicit ScopedGameClock(GameClock clock);
    ~ScopedGameClock();
    ScopedGameClock(const ScopedGameClock&) = delete;
    ScopedGameClock& operator=(const ScopedGameClock&) = delete;

  private:
    GameClock previous_;
};

} // namespace kestrava
