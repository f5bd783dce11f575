// In-process runs of the game for tests.
#include "recorded_game.hpp"

#include "characters/game_state.hpp"

#include <memory>

namespace kestrava::testing {

// The count sits in a shared_ptr, so every copy of the clock moves the same second on: from 1000
// the reads give 1000, 1001, 1002.
GameClock steppedClock(std::time_t firstSecond) {
    auto next = std::make_shared<std::time_t>(firstSecond);
    return [next] { return (*next)++; };
}

// With times 2 the typist gives the line twice and then nullopt; zero or a negative count gives
// nullopt at once.
TranscriptPlatform::Typist typingAlways(std::string line, int times) {
    auto left = std::make_shared<int>(times);
    return [line = std::move(line), left]() -> std::optional<std::string> {
        if (*left <= 0) {
            return std::nullopt;
        }
        --*left;
        return line;
    };
}

std::string recordGame(const std::string& typedLines, const std::function<void()>& part, GameClock clock) {
    // The text becomes a typist through typingLines, and the run goes on as in the overload below.
    return recordGame(typingLines(typedLines), part, std::move(clock));
}

std::string recordGame(TranscriptPlatform::Typist typist, const std::function<void()>& part,
                       GameClock clock) {
    chosenClass = 0;
    opponentRoll = 0;
    // The console and the clock are set up before part() runs and stay until either return below.
    RecordedConsole console(std::move(typist));
    ScopedConsole installed(console.core);
    ScopedGameClock fixed(std::move(clock));
    try {
        part();
    } catch (const InputEnded&) {
        return console.recorder.transcript() + "<input ended>\n";
    }
    return console.recorder.transcript();
}

} // namespace kestrava::testing
