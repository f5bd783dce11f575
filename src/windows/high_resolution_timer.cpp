// A high-resolution waitable timer where the system has one (Windows 10 1803 and later), otherwise an
// ordinary one with the system tick raised to 1 ms for the game's life.
#include "windows/high_resolution_timer.hpp"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>

namespace kestrava {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

constexpr std::int64_t nanosecondsPerTimerUnit = 100;

std::int64_t counterFrequency() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

} // namespace

HighResolutionTimer::HighResolutionTimer()
    : timer_(
          CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS)) {
    if (timer_ == nullptr) {
        raisedTickRate_ = timeBeginPeriod(1) == TIMERR_NOERROR;
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
}

HighResolutionTimer::~HighResolutionTimer() {
    if (timer_ != nullptr) {
        CloseHandle(timer_);
    }
    if (raisedTickRate_) {
        timeEndPeriod(1);
    }
}

Instant HighResolutionTimer::now() {
    static const std::int64_t frequency = counterFrequency();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    const std::int64_t seconds = counter.QuadPart / frequency;
    const std::int64_t rest = counter.QuadPart % frequency;
    return seconds * nanosecondsPerSecond + rest * nanosecondsPerSecond / frequency;
}

bool HighResolutionTimer::sleepUntil(Instant deadline) {
    const Instant left = deadline - now();
    if (left <= 0) {
        return true;
    }
    LARGE_INTEGER due{};
    due.QuadPart = -((left + nanosecondsPerTimerUnit - 1) / nanosecondsPerTimerUnit); // relative
    if (timer_ != nullptr && SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(timer_, INFINITE);
    } else {
        Sleep(static_cast<DWORD>(
            std::min<Instant>(millisecondsUntil(deadline, deadline - left), INFINITE - 1)));
    }
    // A timer may wake a hair before the counter reaches the deadline.
    return now() >= deadline;
}

} // namespace kestrava
