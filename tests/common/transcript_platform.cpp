// The recording platform of the in-process tests and benchmarks.
#include "transcript_platform.hpp"

#include "console/plain_text.hpp"

namespace kestrava {

TranscriptPlatform::Typist typingLines(std::string lines) {
    auto remaining = std::make_shared<std::string>(std::move(lines));
    return [remaining]() -> std::optional<std::string> {
        if (remaining->empty()) {
            return std::nullopt;
        }
        const auto end = remaining->find('\n');
        const auto length = end == std::string::npos ? remaining->size() : end + 1;
        std::string line = remaining->substr(0, length);
        remaining->erase(0, length);
        return line;
    };
}

namespace {

constexpr char ctrlD = 0x04;

std::string_view colourName(ColourAttribute attribute) {
    switch (attribute) {
    case baseColour:
        return "base";
    case heroHitColour:
        return "hit";
    case heroHurtColour:
        return "hurt";
    default:
        return "other";
    }
}

} // namespace

Platform::Surroundings TranscriptPlatform::surroundings() {
    return {.outputIsScreen = true,
            .inputIsKeyboard = true,
            .keyEvents = true,
            .showsTypedLines = true,
            .term = "xterm"};
}

void TranscriptPlatform::write(std::string_view bytes, ColourAttribute /*colour*/, bool /*rowsCut*/) {
    transcript_ += bytes;
}

void TranscriptPlatform::clear() {
    transcript_ += "<clear>\n";
}

void TranscriptPlatform::setColour(ColourAttribute colour) {
    transcript_ += "<colour ";
    transcript_ += colourName(colour);
    transcript_ += ">";
}

void TranscriptPlatform::setTitle(std::string_view title) {
    transcript_ += "<title ";
    transcript_ += title;
    transcript_ += ">";
}

void TranscriptPlatform::takeWindow(bool coloured) {
    transcript_ += coloured ? "<window colours>" : "<window>";
}

void TranscriptPlatform::cutLongRows(bool cut) {
    transcript_ += cut ? "<rows cut>" : "<rows wrap>";
}

Platform::Woken TranscriptPlatform::awaitTyping(Instant /*deadline*/, Awaited awaited) {
    if (awaited.key) {
        // Only the prompt the core has just written becomes <key>: a wait without it shows none.
        if (transcript_.ends_with(keyPrompt)) {
            transcript_.replace(transcript_.size() - keyPrompt.size(), keyPrompt.size(), "<key>");
        }
        return {Woken::Why::typing, {}, now_, true};
    }
    std::optional<std::string> line = typist_();
    if (!line) {
        return {Woken::Why::gone};
    }
    // What the terminal shows: the typed line, then the cursor on the next line.
    const bool ended = line->ends_with('\n');
    transcript_ += "<typed \"";
    transcript_ += std::string_view(*line).substr(0, line->size() - (ended ? 1 : 0));
    transcript_ += "\">\n";
    if (!ended && !line->empty()) {
        *line += ctrlD; // a line without its end reaches the game as the player's Ctrl-D hands it on
    }
    return {Woken::Why::typing, std::move(*line), now_};
}

Platform::Woken TranscriptPlatform::sleepUntil(Instant deadline) {
    // The clock moves only here, so each pause of a stretch starts where the one before ended and lasts
    // just what the game asked; a pause off the game's whole milliseconds shows its nanoseconds.
    const Instant length = deadline - now_;
    transcript_ += "<pause ";
    transcript_ += std::to_string(length / nanosecondsPerMillisecond);
    if (const Instant rest = length % nanosecondsPerMillisecond; rest != 0) {
        transcript_ += '+';
        transcript_ += std::to_string(rest);
        transcript_ += "ns";
    }
    transcript_ += '>';
    now_ = deadline;
    return {Woken::Why::deadline};
}

std::size_t TranscriptPlatform::readWhole(char* /*buffer*/, std::size_t /*size*/) {
    return 0;
}

void TranscriptPlatform::startMusic(std::string_view fileName) {
    transcript_ += "<music ";
    transcript_ += fileName;
    transcript_ += ">";
}

} // namespace kestrava
