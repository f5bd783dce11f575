// A whole first stage, selections and duels, as fast as the game's rules run without pauses.
#include "allocation_counter.hpp"
#include "campaign/class_choice.hpp"
#include "characters/game_state.hpp"
#include "combat/duel.hpp"
#include "combat/game_random.hpp"
#include "combat/opponent_selection.hpp"
#include "combat/stage_threshold.hpp"
#include "console/backend.hpp"
#include "transcript_platform.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>

namespace kestrava {
namespace {

// The Punk answers melee to every prompt: its best attack and its best defence.
void stageOneAsPunk(benchmark::State& state) {
    RecordedConsole console([]() -> std::optional<std::string> { return "1\n"; });
    ScopedConsole installed(console.core);
    // A new second at every re-seed, so the draws vary and no duel repeats itself forever.
    std::time_t second = 1'700'000'000;
    ScopedGameClock steppedClock([&second] { return second++; });

    std::int64_t duels = 0;
    std::uint64_t duelAllocations = 0;
    for (auto _ : state) {
        ClassCharacters classes = buildClassCharacters();
        chosenClass = 1;
        const Character& hero = classes.punk;
        while (hero.experience < stageThreshold(hero.level)) {
            selectOpponent(hero);
            const std::uint64_t before = bench::allocationsSoFar();
            fightDuel(classes.punk, classes.korpo, classes.nomad);
            duelAllocations += bench::allocationsSoFar() - before;
            ++duels;
        }
        // Keeps the recorder's memory, so a long run measures the game and not a growing transcript.
        console.recorder.clearTranscript();
    }
    state.counters["duels_per_stage"] =
        benchmark::Counter(static_cast<double>(duels), benchmark::Counter::kAvgIterations);
    state.counters["allocations_per_duel"] = benchmark::Counter(
        duels == 0 ? 0.0 : static_cast<double>(duelAllocations) / static_cast<double>(duels));
}

BENCHMARK(stageOneAsPunk);

} // namespace
} // namespace kestrava
