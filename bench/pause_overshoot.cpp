// Plays the intro with its pauses at their real length and reports when each pause ended against the
// instant it was due to end: every pause should end within 0.3 ms of its deadline, and the intro
// should last its 60 000 ms and hardly more.
#include "campaign/intro.hpp"
#include "console/core.hpp"
#include "posix/posix_platform.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The terminal edition's platform, each pause's end measured against the deadline the core asked for.
class MeasuredPlatform final : public kestrava::Platform {
  public:
    Surroundings surroundings() override { return terminal_.surroundings(); }
    void take(const kestrava::TerminalMode& mode) override { terminal_.take(mode); }
    void write(std::string_view bytes, kestrava::ColourAttribute colour, bool rowsCut) override {
        terminal_.write(bytes, colour, rowsCut);
    }
    void clear() override { terminal_.clear(); }
    kestrava::Instant now() override { return terminal_.now(); }
    Woken awaitTyping(kestrava::Instant deadline, Awaited awaited) override {
        return terminal_.awaitTyping(deadline, awaited);
    }
    Woken sleepUntil(kestrava::Instant deadline) override {
        Woken woken = terminal_.sleepUntil(deadline);
        if (woken.why == Woken::Why::deadline) {
            lateness->push_back(static_cast<double>(terminal_.now() - deadline) / 1e6);
        }
        return woken;
    }
    std::size_t readWhole(char* buffer, std::size_t size) override {
        return terminal_.readWhole(buffer, size);
    }

    std::vector<double>* lateness = nullptr; // milliseconds past each pause's deadline

  private:
    kestrava::PosixPlatform terminal_;
};

} // namespace

int main() {
    // The intro's text goes nowhere; key waits do not wait when input is not a terminal.
    const int nowhere = open("/dev/null", O_RDWR);
    const int report = dup(STDOUT_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDIN_FILENO);

    std::vector<double> lateness;
    auto platform = std::make_unique<MeasuredPlatform>();
    platform->lateness = &lateness;
    kestrava::ConsoleCore terminal(std::move(platform), 1.0);
    kestrava::ScopedConsole console(terminal);
    const auto start = Clock::now();
    kestrava::playIntro();
    const auto total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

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
