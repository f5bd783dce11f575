// Fuzzes the typed keys with typing that arrives in pieces at any times, taken by key waits and prompts
// in any order: every wait ends, no wait asks for the past or for more than the rest of a key (of a
// terminal's string, the time to its next byte), and how
// the bytes of one moment were split into arrivals changes nothing.
#include "console/key_decoder.hpp"
#include "console/typed_keys.hpp"
#include "scripted_keyboard.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using kestrava::Instant;
using kestrava::LineEditor;
using kestrava::TypedKeys;

constexpr Instant millisecond = kestrava::nanosecondsPerMillisecond;

void require(bool promise, const char* what) {
    if (!promise) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}
#define REQUIRE(promise) require(promise, #promise)

using Arrival = kestrava::ScriptedKeyboard::Press;

// What a run of key waits and prompts made of the script.
struct Outcome {
    std::vector<std::string> taken; // "key" for a key wait answered, or the line a prompt read
    std::string echoed;

    bool operator==(const Outcome&) const = default;
};

Outcome play(std::deque<Arrival> script, const std::vector<bool>& prompts) {
    kestrava::ScriptedKeyboard keyboard(std::move(script));
    TypedKeys keys(keyboard);
    Outcome outcome;
    for (const bool prompt : prompts) {
        if (prompt) {
            const auto line = keys.readLine();
            if (!line) {
                break;
            }
            REQUIRE(line->size() <= LineEditor::longestLine + 1);
            outcome.taken.push_back(*line);
        } else {
            if (!keys.takeKey()) {
                break;
            }
            outcome.taken.push_back("key");
        }
    }
    // No wait asks for the past, for longer than the rest of a key or a string's next byte, or for
    // anything once the keyboard is gone.
    static_assert(kestrava::restOfStringMilliseconds >= kestrava::restOfKeyMilliseconds);
    for (const Instant wait : keyboard.waits) {
        REQUIRE(wait == -1 ||
                (wait > 0 && wait <= Instant{kestrava::restOfStringMilliseconds} * millisecond));
    }
    REQUIRE(!keyboard.askedOnceGone);
    outcome.echoed = keyboard.echoed;
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    std::deque<Arrival> whole;
    std::deque<Arrival> split;
    Instant at = 0;
    while (provider.remaining_bytes() > 0 && whole.size() < 64) {
        at += provider.ConsumeIntegralInRange<Instant>(0, 100) * millisecond;
        const bool wholeKey = provider.ConsumeIntegralInRange<int>(0, 7) == 0;
        std::string bytes =
            provider.ConsumeBytesAsString(provider.ConsumeIntegralInRange<std::size_t>(0, 12));
        if (bytes.empty() && !wholeKey) {
            continue;
        }
        // The same bytes in two arrivals of the same moment, but where a whole key must stay whole.
        const std::size_t cut = wholeKey ? bytes.size() : bytes.size() / 2;
        split.push_back({at, bytes.substr(0, cut), wholeKey});
        if (cut < bytes.size()) {
            split.push_back({at, bytes.substr(cut), false});
        }
        whole.push_back({at, std::move(bytes), wholeKey});
    }
    std::vector<bool> prompts;
    for (int i = 0; i < 16; ++i) {
        prompts.push_back(provider.ConsumeBool());
    }
    REQUIRE(play(whole, prompts) == play(split, prompts));
    return 0;
}
