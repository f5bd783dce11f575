// A keyboard whose typing arrives at scripted instants, on a clock that moves only when the keys wait for
// more: everything of one moment comes together, as one read would take it. Shared by the typed keys'
// tests and their fuzzer, which read back how long each wait could last and what was echoed.
#pragma once

#include "console/typed_keys.hpp"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace kestrava {

class ScriptedKeyboard : public Keyboard {
  public:
    struct Press {
        Instant at;
        std::string bytes;
        bool wholeKey = false;
    };

    ScriptedKeyboard() = default;
    explicit ScriptedKeyboard(std::deque<Press> script) : script_(std::move(script)) {}

    // Typing that arrived before the game looks (during a pause, say): handed to the attached keys at once.
    void typedBefore(Instant now, const std::vector<Press>& presses) {
        for (const Press& press : presses) {
            keys_->arrive(press.bytes, press.at, press.wholeKey);
        }
        now_ = now;
    }
    void willType(const std::vector<Press>& presses) {
        script_.insert(script_.end(), presses.begin(), presses.end());
    }
    void attach(TypedKeys& keys) { keys_ = &keys; }

    Instant now() override { return now_; }
    Typing awaitTyping(Instant deadline, TypedKeys& keys) override {
        askedOnceGone = askedOnceGone || gone_;
        waits.push_back(deadline == noDeadline ? -1 : deadline - now_);
        if (script_.empty() || script_.front().at > deadline) {
            if (deadline == noDeadline) {
                gone_ = true; // the script has run out: the player is gone
                return Typing::gone;
            }
            now_ = deadline;
            return Typing::none;
        }
        now_ = std::max(now_, script_.front().at);
        while (!script_.empty() && script_.front().at <= now_) {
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

    std::vector<Instant> waits; // how long each wait could last from its start, -1 without a limit
    std::string echoed;         // the echo, with | where a line was finished
    bool askedOnceGone = false; // a wait came after the keyboard said it was gone

  private:
    Instant now_ = 0;
    std::deque<Press> script_;
    TypedKeys* keys_ = nullptr;
    bool gone_ = false;
};

} // namespace kestrava
