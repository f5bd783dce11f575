// The console on Windows: the console window when there is one, plain UTF-8 text on files and pipes.
#pragma once

#include "console/console_backend.hpp"
#include "console/line_editor.hpp"
#include "console/pause_schedule.hpp"
#include "console/terminal_mode.hpp"
#include "console/windows/console_keys.hpp"
#include "console/windows/high_resolution_timer.hpp"

#include <windows.h>

namespace kestrava {

class WindowsConsole : public ConsoleBackend {
  public:
    // The standard handles; mode says which of them is a console (escapeSequences: the output, keyWaits:
    // the input).
    WindowsConsole(HANDLE input, HANDLE output, TerminalMode mode, double pauseScale);
    // Gives the console back as it was.
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    void write(std::string_view text) override;
    void clearScreen() override;
    bool waitForKey() override;
    void pauseFor(std::uint32_t milliseconds) override;
    void setTextColour(ColourAttribute attribute) override;
    std::optional<std::string> readInput() override;
    void setWindowTitle(std::string_view title) override;
    void applyWindowColours() override;
    void startMusic(std::string_view fileName) override;

  private:
    // The bytes of the next key press (empty for a key without text); nothing once the console is gone.
    std::optional<std::string> readPress();
    // What the line editor echoes, on the console only: a file keeps the game's text alone.
    void echo(std::string_view text);

    HANDLE input_;
    HANDLE output_;
    TerminalMode mode_;
    PauseSchedule pauses_;
    HighResolutionTimer timer_;
    ConsoleKeys keys_;
    LineEditor lineEditor_;
};

} // namespace kestrava
