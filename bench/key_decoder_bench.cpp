// A 100 KB paste through the key decoder and the line editor, as a player's paste at a prompt reaches them.
#include "console/key_decoder.hpp"
#include "console/line_editor.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace kestrava {
namespace {

constexpr std::size_t pasteBytes = 100 * 1024;

// Polish text and numbers on lines, inside the markers a terminal puts around a bracketed paste.
std::string bracketedPaste() {
    std::string paste = "\x1b[200~";
    while (paste.size() < pasteBytes) {
        paste += "Zażółć gęślą jaźń, 12\tkorpo 3\n";
    }
    return paste + "\x1b[201~";
}

void decodeAPaste(benchmark::State& state) {
    const std::string paste = bracketedPaste();
    std::size_t keys = 0;
    for (auto _ : state) {
        std::string_view rest = paste;
        while (const std::size_t length = firstKeyLength(rest, false)) {
            rest.remove_prefix(length);
            ++keys;
        }
        benchmark::DoNotOptimize(rest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paste.size()));
    state.counters["keys"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kAvgIterations);
}
BENCHMARK(decodeAPaste);

void editAPaste(benchmark::State& state) {
    const std::string paste = bracketedPaste();
    for (auto _ : state) {
        LineEditor editor;
        editor.place({80, 58});
        std::string_view rest = paste;
        while (!rest.empty()) {
            const LineEditor::Step step = editor.edit(rest, true);
            benchmark::DoNotOptimize(step.echo.data());
            rest.remove_prefix(step.consumed);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paste.size()));
}
BENCHMARK(editAPaste);

} // namespace
} // namespace kestrava
