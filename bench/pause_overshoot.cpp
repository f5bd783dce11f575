// Plays the intro with its pauses at their real length and reports when each pause ended against the
// instant it was due to end: every pause should end within 0.3 ms of its deadline, and the intro
// should last its 60 000 ms and hardly more.
#include "campaign/intro.hpp"
#include "console/pause_schedule.hpp"
#include "console/plain_text.hpp"
#include "posix/posix_terminal.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock; // the monotonic clock the game's pauses keep to

std::int64_t nanosecondsNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

class MeasuredTerminal : public kestrava::PosixTerminal {
  public:
    using PosixTerminal::PosixTerminal;

    void pauseFor(std::uint32_t milliseconds) override {
        // The same schedule as the terminal's own, asked at the same moment, gives the same deadline.
        const std::int64_t due = schedule_.deadlineOf(milliseconds, nanosecondsNow());
        PosixTerminal::pauseFor(milliseconds);
        lateness.push_back(static_cast<double>(nanosecondsNow() - due) / 1e6);
    }

    // A key wait's prompt: the player's time, which ends the stretch the terminal's schedule keeps to.
    void write(std::string_view text) override {
        if (text == kestrava::keyPrompt) {
            schedule_.breakOff();
        }
        PosixTerminal::write(text);
    }

    std::vector<double> lateness; // milliseconds past each pause's deadline

  private:
    kestrava::PauseSchedule schedule_{1.0};
};

} // namespace

int main() {
    // The intro's text goes nowhere; key waits do not wait when input is not a terminal.
    const int nowhere = open("/dev/null", O_RDWR);
    const int report = dup(STDOUT_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDIN_FILENO);

    MeasuredTerminal terminal({false, false, false}, kestrava::ColourDepth::eight, 1.0);
    kestrava::ScopedConsole console(terminal);
    const auto start = Clock::now();
    kestrava::playIntro();
    const auto total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    auto lateness = terminal.lateness;
    const auto within =
        std::count_if(lateness.begin(), lateness.end(), [](double late) { return late >= 0 && late <= 0.3; });
    std::sort(lateness.begin(), lateness.end());
    dprintf(report, "intro: %.3f ms for 60000 ms of pauses (%.3f ms over)\n", total, total - 60000);
    dprintf(report,
            "end of each pause past its deadline, over %zu pauses: min %.3f ms, median %.3f ms, "
            "max %.3f ms; %td within 0-0.3 ms\n",
            lateness.size(), lateness.front(), lateness[lateness.size() / 2], lateness.back(), within);
    return 0;
}
