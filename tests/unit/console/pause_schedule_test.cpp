// The pause schedule: scaled lengths, and lateness made up within a paced stretch but not beyond it.
#include "console/pause_schedule.hpp"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

constexpr std::int64_t millisecond = 1'000'000;

TEST(PauseSchedule, ScalesEachPauseAndSkipsTheEmptyOnes) {
    PauseSchedule half(0.5);
    EXPECT_EQ(half.deadlineOf(3000, 0), 1500 * millisecond);
    PauseSchedule none(0);
    EXPECT_EQ(none.deadlineOf(3000, 7), 0);
}

TEST(PauseSchedule, APausePickingUpLateStartsWhenTheOneBeforeWasDue) {
    PauseSchedule schedule(1);
    EXPECT_EQ(schedule.deadlineOf(500, 0), 500 * millisecond);
    // Woken 1 ms late: the next pause still ends 500 ms after the first was due to.
    EXPECT_EQ(schedule.deadlineOf(500, 501 * millisecond), 1000 * millisecond);
    // Far behind (a slow write): at most 5 ms are made up.
    EXPECT_EQ(schedule.deadlineOf(500, 2000 * millisecond), 2495 * millisecond);
}

TEST(PauseSchedule, ThePlayersTimeBreaksTheSchedule) {
    PauseSchedule schedule(1);
    schedule.deadlineOf(500, 0);
    schedule.breakOff();
    EXPECT_EQ(schedule.deadlineOf(500, 502 * millisecond), 1002 * millisecond);
}

TEST(PauseSchedule, AnyScaleStaysWithinRange) {
    PauseSchedule huge(1e300);
    EXPECT_GT(huge.deadlineOf(4000, 0), 0);
}

} // namespace
} // namespace kestrava
