// A platform that records: a screen and a keyboard turned into readable text, the player's typed lines
// from a script, on a clock that moves only when the console sleeps. The in-process tests and the
// benchmarks play the console core on it, so the core runs under every golden transcript.
// Tokens: <clear>, <key>, <pause N>, <colour base|hit|hurt|other>, <typed "...">, <title ...>,
// <window colours>, <rows cut>, <rows wrap>, <music ...>. Clears, key waits and typed lines end their own
// line.
#pragma once

#include "console/core.hpp"
#include "console/platform.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrava {

class TranscriptPlatform : public Platform {
  public:
    // Each call gives the next typed line (with its line end), or nothing once the player stops.
    using Typist = std::function<std::optional<std::string>()>;

    explicit TranscriptPlatform(Typist typist) : typist_(std::move(typist)) {}

    const std::string& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }

    // A terminal that shows the typed lines itself: the core edits them and echoes nothing.
    Surroundings surroundings() override;
    void write(std::string_view bytes, ColourAttribute colour, bool rowsCut) override;
    void clear() override;
    void setColour(ColourAttribute colour) override;
    void setTitle(std::string_view title) override;
    void takeWindow(bool coloured) override;
    void cutLongRows(bool cut) override;
    Instant now() override { return now_; }
    // A key wait is answered at once by a key, the key prompt shown as <key>; it never takes a typed
    // line. A prompt gets the typist's next line, or hears that the keyboard is gone.
    Woken awaitTyping(Instant deadline, Awaited awaited) override;
    // Never woken early: the clock moves on to the deadline.
    Woken sleepUntil(Instant deadline) override;
    // Never called: the core edits every typed line here.
    std::size_t readWhole(char* buffer, std::size_t size) override;
    void startMusic(std::string_view fileName) override;

  private:
    Typist typist_;
    std::string transcript_;
    Instant now_ = 0;
};

// A player who types these lines, in order, then stops.
TranscriptPlatform::Typist typingLines(std::string lines);

// The console core on a recorder of its own, which stays in reach, pausing as long as the game asks.
struct RecordedConsole {
    explicit RecordedConsole(TranscriptPlatform::Typist typist)
        : RecordedConsole(std::make_unique<TranscriptPlatform>(std::move(typist))) {}

    TranscriptPlatform& recorder;
    ConsoleCore core;

  private:
    explicit RecordedConsole(std::unique_ptr<TranscriptPlatform> owned)
        : recorder(*owned), core(std::move(owned), 1.0) {}
};

} // namespace kestrava
