// The generator's sequence and re-seeding from the game clock.
#include "combat/game_random.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

// These fixed values pin the sequence for seed 1, so any change to the generator shows up here.
TEST(GameRandom, KnownSequenceAfterSeeding) {
    seedRandom(1);
    EXPECT_EQ(nextRandom(), 41);
    EXPECT_EQ(nextRandom(), 18467);
    EXPECT_EQ(nextRandom(), 6334);
    EXPECT_EQ(nextRandom(), 26500);
}

TEST(GameRandom, ReseedWithinOneSecondRepeatsTheNumbers) {
    // The fixed clock returns the same second on every read, so both reseeds use the same seed and
    // give the same three numbers.
    ScopedGameClock clock(testing::fixedClock(1'700'000'000));
    reseedFromClock();
    const std::int32_t first[] = {nextRandom(), nextRandom(), nextRandom()};
    reseedFromClock();
    const std::int32_t again[] = {nextRandom(), nextRandom(), nextRandom()};
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(again)));
}

// The clock is read only by reseedFromClock, and never by nextRandom.
TEST(GameRandom, ClockIsReadOncePerReseed) {
    int reads = 0;
    ScopedGameClock clock([&reads] {
        ++reads;
        return std::time_t{42};
    });
    reseedFromClock();
    nextRandom();
    nextRandom();
    EXPECT_EQ(reads, 1);
}

} // namespace
} // namespace kestrava
