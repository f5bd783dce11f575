// The smallest platform: the game as plain text on standard output, its answers read as lines from
// standard input. No screen and no keyboard, so the core writes plain text, echoes nothing and never
// waits for a key: what pipes and screen readers want, and the template for a new platform.
#include "console/output_lost.hpp"
#include "console/platform.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace kestrava {
namespace {

using Clock = std::chrono::steady_clock;

class PlainPlatform final : public Platform {
  public:
    Surroundings surroundings() override { return {}; }

    void write(std::string_view bytes, ColourAttribute /*colour*/, bool /*rowsCut*/) override {
        const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
        if (std::fflush(stdout) != 0 || !whole) {
            throw OutputLost{errno};
        }
    }

    // Never called: the output is not a screen.
    void clear() override {}

    Instant now() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    }

    // Never called: the input is not a keyboard.
    Woken awaitTyping(Instant /*deadline*/, Awaited /*awaited*/) override { return {Woken::Why::gone}; }

    Woken sleepUntil(Instant deadline) override {
        std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(deadline)));
        return {Woken::Why::deadline};
    }

    // A line at a time, so each answer typed at a terminal is read as soon as it is given.
    std::size_t readWhole(char* buffer, std::size_t size) override {
        std::size_t count = 0;
        while (count < size) {
            const int letter = std::getc(stdin);
            if (letter == EOF) {
                break;
            }
            buffer[count++] = static_cast<char>(letter);
            if (letter == '\n') {
                break;
            }
        }
        return count;
    }
};

} // namespace

std::unique_ptr<Platform> openPlatform() {
    return std::make_unique<PlainPlatform>();
}

} // namespace kestrava
