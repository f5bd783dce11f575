// Measures start-up as a player meets it: time to the first prompt on a pseudo-terminal (pauses at 0),
// CPU used while the game waits for a key, and peak resident memory.
#include "../tests/e2e/support/game_process.hpp" // the same pseudo-terminal driver as the end-to-end tests

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace kestrava::e2e;
using Clock = std::chrono::steady_clock;

constexpr std::string_view keyPrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";

// User plus system CPU time of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(") ") + 2));
    std::string field;
    long ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index >= 14) {
            ticks += std::stol(field);
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string statusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) {
            return line.substr(name.size() + 1);
        }
    }
    return "?";
}

} // namespace

int main() {
    constexpr int runs = 21;
    std::vector<double> milliseconds;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        TerminalSession game;
        if (!game.expect(keyPrompt)) {
            std::fprintf(stderr, "no prompt\n");
            return 1;
        }
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("start to first prompt: median %.2f ms, min %.2f ms, max %.2f ms over %d runs\n",
                milliseconds[runs / 2], milliseconds.front(), milliseconds.back(), runs);

    TerminalSession game;
    game.expect(keyPrompt);
    const double before = cpuSeconds(game.gamePid());
    std::this_thread::sleep_for(5s);
    const double used = cpuSeconds(game.gamePid()) - before;
    std::printf("CPU used while waiting 5 s for a key: %.3f s\n", used);
    std::printf("peak resident memory at the first prompt:%s\n",
                statusField(game.gamePid(), "VmHWM").c_str());
    return 0;
}
