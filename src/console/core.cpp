// The console operations every platform shares.
#include "console/core.hpp"

#include "console/plain_text.hpp"

namespace kestrava {
namespace {

constexpr std::size_t wholeReadSize = 4096;

} // namespace

ConsoleCore::ConsoleCore(TerminalMode mode, double pauseScale)
    : mode_(mode), pauses_(pauseScale), keys_(*this) {}

void ConsoleCore::clearScreen() {
    if (mode_.escapeSequences) {
        clearWindow();
    } else {
        write(formFeed);
    }
}

bool ConsoleCore::waitForKey() {
    pauses_.breakOff();
    if (!mode_.keyWaits) {
        write(keyPrompt);
        write("\n");
        return true;
    }
    keyWait(true);
    write(keyPrompt);
    showCursor(true);
    const bool pressed = keys_.takeKey();
    showCursor(false);
    keyWait(false);
    if (pressed) {
        write("\n");
    }
    return pressed;
}

void ConsoleCore::pauseFor(std::uint32_t milliseconds) {
    const Instant end = pauses_.deadlineOf(milliseconds, now());
    if (end != 0) {
        while (!sleepUntil(end)) {
        }
    }
}

std::optional<std::string> ConsoleCore::readInput() {
    pauses_.breakOff();
    if (inputEnded_) {
        return std::nullopt;
    }
    std::optional<std::string> input;
    if (!mode_.lineEditing) {
        std::string buffer(wholeReadSize, '\0');
        buffer.resize(readWhole(buffer.data(), buffer.size()));
        if (!buffer.empty()) {
            input = std::move(buffer);
        }
    } else {
        showCursor(true);
        input = keys_.readLine();
        showCursor(false);
    }
    inputEnded_ = !input;
    return input;
}

} // namespace kestrava
