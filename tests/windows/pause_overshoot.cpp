// Measures how late pauses end: the game's timer against plain Sleep, in the same run.
#include "windows/high_resolution_timer.hpp"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using kestrava::HighResolutionTimer;

// 40 pauses of 50 ms for each timer, so each report lasts at least two seconds.
constexpr int pauses = 40;
constexpr std::int64_t pauseMilliseconds = 50;
constexpr std::int64_t nanosecondsPerMillisecond = 1'000'000;

// Each overshoot is elapsed nanoseconds over 1,000,000, less 50: a pause of 51,200,000 ns gives
// 1.2 ms.
template <typename Sleeper> void report(const char* name, Sleeper sleepFor) {
    std::vector<double> overshoots;
    for (int i = 0; i < pauses; ++i) {
        const std::int64_t start = HighResolutionTimer::now();
        // The start is passed in so that a sleeper can aim at a fixed deadline.
        sleepFor(start);
        overshoots.push_back(static_cast<double>(HighResolutionTimer::now() - start) /
                                 nanosecondsPerMillisecond -
                             pauseMilliseconds);
    }
    // After sorting, front is the minimum, back the maximum, and index size / 2, 20 of 40, the
    // upper median.
    std::sort(overshoots.begin(), overshoots.end());
    std::printf("%s: overshoot of a %lld ms pause over %d pauses: min %.3f ms, median %.3f ms, max %.3f ms\n",
                name, static_cast<long long>(pauseMilliseconds), pauses, overshoots.front(),
                overshoots[overshoots.size() / 2], overshoots.back());
}

} // namespace

int main() {
    constexpr DWORD highResolution = 0x00000002; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
    // The probe only checks whether the system takes the high-resolution flag; it is closed at
    // once.
    const HANDLE probe = CreateWaitableTimerExW(nullptr, nullptr, highResolution, TIMER_ALL_ACCESS);
    std::printf("high-resolution waitable timers: %s\n",
                probe != nullptr ? "yes" : "no (1 ms system tick instead)");
    if (probe != nullptr) {
        CloseHandle(probe);
    }
    HighResolutionTimer timer;
    report("game timer", [&](std::int64_t start) {
        // sleepUntil is called again until it returns true, so every wake-up before that counts
        // toward the same pause.
        while (!timer.sleepUntil(start + pauseMilliseconds * nanosecondsPerMillisecond)) {
        }
    });
    // Sleep takes whole milliseconds, so it gets the same 50 ms pause as the game timer.
    report("plain Sleep", [](std::int64_t) { Sleep(static_cast<DWORD>(pauseMilliseconds)); });
    return 0;
}
