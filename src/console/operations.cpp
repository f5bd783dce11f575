// The console operations, forwarded to whichever backend is in place.
#include "console/backend.hpp"
#include "console/choice_reader.hpp"
#include "console/number_format.hpp"

#include <cassert>
#include <string>

namespace kestrava {
namespace {

// Null until a ScopedConsole is made. Each scope saves the backend it replaces, so scopes must end
// in the reverse order of their making.
ConsoleBackend* activeBackend = nullptr;
// One reader is shared by every readChoice call. It is reset whenever a backend takes over or
// gives way, so no state read from one backend carries over to another.
ChoiceReader choiceReader;

ConsoleBackend& backend() {
    assert(activeBackend != nullptr && "no console in place");
    return *activeBackend;
}

} // namespace

ScopedConsole::ScopedConsole(ConsoleBackend& backend) : previous_(activeBackend) {
    activeBackend = &backend;
    choiceReader = ChoiceReader{};
}

ScopedConsole::~ScopedConsole() {
    activeBackend = previous_;
    choiceReader = ChoiceReader{};
}

void writeText(std::string_view text) {
    backend().write(text);
}
void writeNumber(float value) {
    backend().write(formatFloat(value));
}
void writeNumber(std::int32_t value) {
    backend().write(formatInteger(value));
}

void writeLineEnds(int count) {
    backend().write(std::string(static_cast<std::size_t>(count), '\n'));
}

void writeLine(std::string_view text, int lineEnds) {
    writeText(text);
    writeLineEnds(lineEnds);
}

void clearScreen() {
    backend().clearScreen();
}
void waitForKey() {
    // A false return means no more input will come, and the game is unwound by the exception.
    if (!backend().waitForKey()) {
        throw InputEnded{}; // the game's end writes the last line end
    }
}
void pauseFor(std::uint32_t milliseconds) {
    backend().pauseFor(milliseconds);
}
void setTextColour(ColourAttribute attribute) {
    backend().setTextColour(attribute);
}
std::int32_t readChoice() {
    return choiceReader.read(backend());
}
void offerChoices(std::int32_t first, std::int32_t last) {
    backend().offerChoices(first, last);
}
void setWindowTitle(std::string_view title) {
    backend().setWindowTitle(title);
}
void applyWindowColours() {
    backend().applyWindowColours();
}
void setLongRowsCut(bool cut) {
    backend().setLongRowsCut(cut);
}
void startMusic(std::string_view fileName) {
    backend().startMusic(fileName);
}

} // namespace kestrava
