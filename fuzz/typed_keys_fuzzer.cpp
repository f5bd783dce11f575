// Fuzzes the typed keys with typing that arrives in pieces at any times, taken by key waits and prompts
// in any order: every wait ends, no wait asks for the past or for more than the rest of a key, and how
// the bytes of one moment were split into arrivals changes nothing.
#include "console/key_decoder.hpp"
#include "console/typed_keys.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using kestrava::Instant;
using kestrava::Keyboard;
using kestrava::LineEditor;
using kestrava::TypedKeys;

constexpr Instant millisecond = 1'000'000;

void require(bool promise, const char* what) {
    if (!promise) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}
#define REQUIRE(promise) require(promise, #promise)

struct Arrival {
    Instant at;
    std::string bytes;
    bool wholeKey;
};

// A keyboard that hands over the scripted arrivals as the game waits for them.
class ScriptedKeyboard : public Keyboard {
  public:
    explicit ScriptedKeyboard(std::deque<Arrival> script) : script_(std::move(script)) {}

    Instant now() override { return now_; }
    Typing awaitTyping(Instant deadline, TypedKeys& keys) override {
        REQUIRE(!gone_);
        REQUIRE(deadline > now_ || deadline == kestrava::noDeadline);
        REQUIRE(deadline == kestrava::noDeadline ||
                deadline - now_ <= Instant{kestrava::restOfKeyMilliseconds} * millisecond);
        if (script_.empty()) {
            gone_ = deadline == kestrava::noDeadline;
            now_ = gone_ ? now_ : deadline;
            return gone_ ? Typing::gone : Typing::none;
        }
        if (script_.front().at > deadline) {
            now_ = deadline;
            return Typing::none;
        }
        // Everything of one moment comes together, as one read would take it.
        now_ = std::max(now_, script_.front().at);
        while (!script_.empty() && script_.front().at == now_) {
            keys.arrive(script_.front().bytes, now_, script_.front().wholeKey);
            script_.pop_front();
        }
        return Typing::came;
    }
    void echo(const LineEditor::Step& step) override {
        echoed += step.echo;
        if (step.line) {
            echoed += '|';
        }
    }

    std::string echoed;

  private:
    std::deque<Arrival> script_;
    Instant now_ = 0;
    bool gone_ = false;
};

// What a run of key waits and prompts made of the script.
struct Outcome {
    std::vector<std::string> taken; // "key" for a key wait answered, or the line a prompt read
    std::string echoed;

    bool operator==(const Outcome&) const = default;
};

Outcome play(std::deque<Arrival> script, const std::vector<bool>& prompts) {
    ScriptedKeyboard keyboard(std::move(script));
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
