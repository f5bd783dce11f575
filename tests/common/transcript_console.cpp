// The recording console used by in-process tests and benchmarks.
#include "transcript_console.hpp"

#include <memory>

namespace kestrava {

// Returns a typist whose copies share one shrinking buffer through the shared pointer, so copying
// the std::function does not replay lines; "1\n2" yields "1\n", then "2", then nothing, and an
// empty string yields nothing at once.
TranscriptConsole::Typist typingLines(std::string lines) {
    auto remaining = std::make_shared<std::string>(std::move(lines));
    return [remaining]() -> std::optional<std::string> {
        if (remaining->empty()) {
            return std::nullopt;
        }
        const auto end = remaining->find('\n');
        // The length takes in the newline so each line keeps its end; a last line without one is
        // handed over whole.
        const auto length = end == std::string::npos ? remaining->size() : end + 1;
        std::string line = remaining->substr(0, length);
        remaining->erase(0, length);
        return line;
    };
}

namespace {

// Any attribute other than the three named ones is shown as "other".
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

TranscriptConsole::TranscriptConsole(std::string typedLines) : typist_(typingLines(std::move(typedLines))) {}
TranscriptConsole::TranscriptConsole(Typist typist) : typist_(std::move(typist)) {}

void TranscriptConsole::write(std::string_view text) {
    transcript_ += text;
}
void TranscriptConsole::clearScreen() {
    transcript_ += "<clear>\n";
}
// Records the wait and always reports that a key came, at once.
bool TranscriptConsole::waitForKey() {
    transcript_ += "<key>\n";
    return true;
}

void TranscriptConsole::pauseFor(std::uint32_t milliseconds) {
    // Unlike clears and key waits, a pause ends no line, so following text stays on the same
    // transcript line.
    transcript_ += "<pause " + std::to_string(milliseconds) + ">";
}

void TranscriptConsole::setTextColour(ColourAttribute attribute) {
    transcript_ += "<colour ";
    transcript_ += colourName(attribute);
    transcript_ += ">";
}

// Hands the game the line unchanged, line end included; once the typist runs out, nothing is
// recorded and nothing is returned.
std::optional<std::string> TranscriptConsole::readInput() {
    auto line = typist_();
    if (line) {
        // What the terminal echoes: the typed line, then the cursor on the next line.
        std::string_view typed = *line;
        // Only one trailing '\n' is stripped, so "2\n" is recorded as <typed "2"> followed by a
        // newline.
        if (!typed.empty() && typed.back() == '\n') {
            typed.remove_suffix(1);
        }
        transcript_ += "<typed \"";
        transcript_ += typed;
        transcript_ += "\">\n";
    }
    return line;
}

void TranscriptConsole::setWindowTitle(std::string_view title) {
    transcript_ += "<title ";
    transcript_ += title;
    transcript_ += ">";
}

void TranscriptConsole::applyWindowColours() {
    transcript_ += "<window colours>";
}

void TranscriptConsole::setLongRowsCut(bool cut) {
    transcript_ += cut ? "<rows cut>" : "<rows wrap>";
}

void TranscriptConsole::startMusic(std::string_view fileName) {
    transcript_ += "<music ";
    transcript_ += fileName;
    transcript_ += ">";
}

} // namespace kestrava
