// The console on Windows: the console window when there is one, plain UTF-8 text on files and pipes.
#pragma once

#include "console/core.hpp"
#include "console/terminal_mode.hpp"
#include "windows/console_keys.hpp"
#include "windows/high_resolution_timer.hpp"

#include <windows.h>

namespace kestrava {

class WindowsConsole : public ConsoleCore {
  public:
    // The standard handles; mode says which of them is a console (escapeSequences: the output, keyWaits
    // and lineEditing: the input).
    WindowsConsole(HANDLE input, HANDLE output, TerminalMode mode, double pauseScale);
    // Gives the console back as it was.
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    void write(std::string_view text) override;
    void setTextColour(ColourAttribute attribute) override;
    void setWindowTitle(std::string_view title) override;
    void applyWindowColours() override;
    void setLongRowsCut(bool cut) override;
    void startMusic(std::string_view fileName) override;
    // Holds the last screen until a key where the window would close with the game.
    void leaveLastScreen() override;

  private:
    // The bytes of the next key press (empty for a key without text); nothing once the console is gone.
    std::optional<std::string> readPress();
    // The keyboard as the typed keys see it: one key event at a time.
    Instant now() override;
    Typing awaitTyping(Instant deadline, TypedKeys& keys) override;
    void echo(const LineEditor::Step& step) override;
    // What the line editor echoes, on the console only: a file keeps the game's text alone.
    void echo(std::string_view text);
    void clearWindow() override;
    bool sleepUntil(Instant deadline) override;
    std::size_t readWhole(char* buffer, std::size_t size) override;
    void keyWait(bool begins) override;

    HANDLE input_;
    HANDLE output_;
    HighResolutionTimer timer_;
    ConsoleKeys keys_;
    CtrlZLine ctrlZLine_;
    bool keyWaiting_ = false; // otherwise presses go to a typed line, where Ctrl-Z counts
    bool sequences_ = false;  // the console interprets output sequences: colours in 24-bit shades
    bool rowsCut_ = false;
};

} // namespace kestrava
