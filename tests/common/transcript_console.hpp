// A console that turns every operation into readable text, with typed input from a script.
// Tokens: <clear>, <key>, <pause N>, <colour base|hit|hurt>, <typed "...">, <title ...>,
// <window colours>, <rows cut>, <rows wrap>, <music ...>. Clears, key waits and typed lines end their own
// line.
#pragma once

#include "console/backend.hpp"

#include <functional>
#include <string>

namespace kestrava {

class TranscriptConsole : public ConsoleBackend {
  public:
    // Each call gives the next typed line (with its line end), or nothing once the player stops.
    using Typist = std::function<std::optional<std::string>()>;

    // The player types these lines, in order, then input ends.
    explicit TranscriptConsole(std::string typedLines = {});
    explicit TranscriptConsole(Typist typist);

    const std::string& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }

    void write(std::string_view text) override;
    void clearScreen() override;
    bool waitForKey() override;
    void pauseFor(std::uint32_t milliseconds) override;
    void setTextColour(ColourAttribute attribute) override;
    std::optional<std::string> readInput() override;
    void setWindowTitle(std::string_view title) override;
    void applyWindowColours() override;
    void setLongRowsCut(bool cut) override;
    void startMusic(std::string_view fileName) override;

  private:
    Typist typist_;
    std::string transcript_;
};

// A player who types these lines, in order, then stops.
TranscriptConsole::Typist typingLines(std::string lines);

} // namespace kestrava
