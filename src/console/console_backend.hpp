// Where the console operations land: a real terminal, or a recorder in tests.
#pragma once

#include "console/console.hpp"

#include <optional>
#include <string>

namespace kestrava {

class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;

    virtual void write(std::string_view text) = 0;
    virtual void clearScreen() = 0;
    virtual void waitForKey() = 0;
    virtual void pauseFor(std::uint32_t milliseconds) = 0;
    virtual void setTextColour(ColourAttribute attribute) = 0;
    // The next piece of typed input (one line on a terminal); nothing once input has ended.
    virtual std::optional<std::string> readInput() = 0;
    virtual void setWindowTitle(std::string_view title) = 0;
    virtual void applyWindowColours() = 0;
    virtual void startMusic(std::string_view fileName) = 0;
};

// Thrown by readChoice when input has ended and no read can be answered any more;
// the program's entry catches it and ends the game.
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
