// Where the console operations land: the console core on a platform, the tests' recorder among them.
// Every edition keeps the same contract, so the same input and clock give the same transcript.
#pragma once

#include "console/operations.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrava {

// Every operation returns once it is done; none throws for the player's doing. End of input is told one
// way only: by what waitForKey and readInput return; the console operations turn it into InputEnded.
class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;

    // The text's bytes (UTF-8) reach the screen before the call returns: nothing is held back,
    // so a prompt without a line end is visible during the pause or read that follows it.
    // Output that can never be written throws OutputLost, which ends the game; any other failure
    // changes nothing in it.
    virtual void write(std::string_view text) = 0;
    // An empty window in the window's colours, the cursor at its top left. Plain output gets a
    // form feed instead.
    virtual void clearScreen() = 0;
    // Writes the press-any-key prompt (keyPrompt) and waits for one key press, however many bytes
    // or events the key sends; a key typed earlier and still unread answers it. Then a line end.
    // Without a keyboard (input not interactive) the prompt and a line end are written, nothing is
    // awaited. False, after the prompt and without the line end, once the keyboard is gone.
    virtual bool waitForKey() = 0;
    // Blocks for the scaled length, keeping to the pause schedule; nothing is read or written
    // meanwhile, but for keeping the screen whole.
    virtual void pauseFor(std::uint32_t milliseconds) = 0;
    // Text written from now on takes this colour; text already shown keeps its own.
    virtual void setTextColour(ColourAttribute attribute) = 0;
    // The next piece of typed input: one whole line with its line end where the player types
    // lines, whatever one read gives where input is a pipe or a file; nothing once input has ended,
    // and nothing on every call after that. Blocks until there is some.
    virtual std::optional<std::string> readInput() = 0;
    // The window's title; nothing where output is plain text.
    virtual void setWindowTitle(std::string_view title) = 0;
    // The whole window black on dark yellow, what is already shown included, and that pair the
    // window's default from now on.
    virtual void applyWindowColours() = 0;
    // Until called with false, rows longer than the window are cut at its right edge instead of
    // wrapping onto the next row; nothing where output is plain text, or where the window cannot cut.
    virtual void setLongRowsCut(bool /*cut*/) {}
    // The numbers the menu whose prompt comes next lists, first to last, for the prompts that follow
    // until the next menu's: for an edition that offers them as buttons. Nothing elsewhere.
    virtual void offerChoices(std::int32_t /*first*/, std::int32_t /*last*/) {}
    // Starts the looping background music; returns at once and never fails.
    virtual void startMusic(std::string_view fileName) = 0;
    // The game has come to its normal end. An edition that played on a screen of its own gives the
    // player's screen back and writes the text of the last two screens there once more (the chosen
    // ending, without its key prompt, and the sign-off), in the terminal's own colours, so the farewell
    // stays in the player's history. Nothing elsewhere.
    virtual void leaveLastScreen() {}
};

// Thrown by waitForKey and readChoice when input has ended and no key wait or read can be answered any
// more; the program's entry catches it and ends the game.
struct InputEnded {};

// Routes the console operations to one backend for as long as it lives.
class ScopedConsole {
  public:
    explicit ScopedConsole(ConsoleBackend& backend);
    ~ScopedConsole();
    ScopedConsole(const ScopedConsole&) = delete;
    ScopedConsole& operator=(const ScopedConsole&) = delete;

  private:
    ConsoleBackend* previous_;
};

} // namespace kestrava
