// A whole campaign, three stages, two level-ups and the epilogue, without pauses.
#include "campaign/campaign.hpp"
#include "characters/game_state.hpp"
#include "combat/game_random.hpp"
#include "console/backend.hpp"
#include "transcript_platform.hpp"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace kestrava {
namespace {

// A Punk who answers 1 everywhere: melee strikes and parries, melee defence points, the first path.
void wholeCampaignAsPunk(benchmark::State& state) {
    RecordedConsole console([]() -> std::optional<std::string> { return "1\n"; });
    ScopedConsole installed(console.core);
    std::time_t second = 1'700'000'000;
    ScopedGameClock steppedClock([&second] { return second++; });

    std::size_t transcriptBytes = 0;
    for (auto _ : state) {
        ClassCharacters classes = buildClassCharacters();
        chosenClass = 1;
        playCampaign(classes);
        transcriptBytes += console.recorder.transcript().size();
        console.recorder.clearTranscript();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["transcript_kib"] =
        benchmark::Counter(static_cast<double>(transcriptBytes) / 1024.0, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}

BENCHMARK(wholeCampaignAsPunk)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrava
