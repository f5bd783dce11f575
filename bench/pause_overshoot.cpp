// Plays the intro with its pauses at their real length and reports how much longer than asked each
// pause took: the intro should last its 60 000 ms and hardly more.
#include "campaign/intro.hpp"
#include "console/posix/posix_terminal.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class MeasuredTerminal : public kestrava::PosixTerminal {
  public:
    using PosixTerminal::PosixTerminal;

    void pauseFor(std::uint32_t milliseconds) override {
        const auto start = Clock::now();
        PosixTerminal::pauseFor(milliseconds);
        const auto slept = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        overshoots.push_back(slept - milliseconds);
    }

    std::vector<double> overshoots;
};

} // namespace

int main() {
    // The intro's text goes nowhere; key waits do not wait when input is not a terminal.
    const int nowhere = open("/dev/null", O_RDWR);
    const int report = dup(STDOUT_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDIN_FILENO);

    MeasuredTerminal terminal({false, false, false}, 1.0);
    kestrava::ScopedConsole console(terminal);
    const auto start = Clock::now();
    kestrava::playIntro();
    const auto total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    auto& overshoots = terminal.overshoots;
    std::sort(overshoots.begin(), overshoots.end());
    dprintf(report, "intro: %.3f ms for 60000 ms of pauses (%.3f ms over)\n", total, total - 60000);
    dprintf(report, "overshoot per pause over %zu pauses: min %.3f ms, median %.3f ms, max %.3f ms\n",
            overshoots.size(), overshoots.front(), overshoots[overshoots.size() / 2], overshoots.back());
    return 0;
}
