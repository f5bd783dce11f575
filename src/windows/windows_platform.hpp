// The Windows edition's platform: the console window when there is one, plain UTF-8 text on files and pipes.
#pragma once

#include "console/platform.hpp"
#include "windows/console_keys.hpp"
#include "windows/high_resolution_timer.hpp"

#include <windows.h>

namespace kestrava {

class WindowsPlatform final : public Platform {
  public:
    // The standard handles.
    WindowsPlatform(HANDLE input, HANDLE output);
    // Gives the console back as it was.
    ~WindowsPlatform() override;
    WindowsPlatform(const WindowsPlatform&) = delete;
    WindowsPlatform& operator=(const WindowsPlatform&) = delete;

    Surroundings surroundings() override;
    void take(const TerminalMode& mode) override;
    void write(std::string_view bytes, ColourAttribute colour, bool rowsCut) override;
    void clear() override;
    void setColour(ColourAttribute colour) override;
    void setTitle(std::string_view title) override;
    void takeWindow(bool coloured) override;
    void cutLongRows(bool cut) override;
    Instant now() override;
    Woken awaitTyping(Instant deadline, Awaited awaited) override;
    Woken sleepUntil(Instant deadline) override;
    std::size_t readWhole(char* buffer, std::size_t size) override;
    void startMusic(std::string_view fileName) override;
    // Holds the last screen until a key where the window would close with the game; elsewhere gives the
    // player's console back and leaves the farewell there.
    void leaveLastScreen(std::string_view farewell) override;

  private:
    // The bytes of the next key press (empty for a key without text); nothing once the console is gone.
    std::optional<std::string> readPress();

    HANDLE input_;
    HANDLE standardOutput_; // the player's: messages, and the farewell once the console is given back
    HANDLE output_;         // where the game writes: a screen buffer of its own on a console
    bool inputIsConsole_;
    bool outputIsConsole_;
    HighResolutionTimer timer_;
    ConsoleKeys keys_;
    bool sequences_ = false; // the console interprets output sequences: colours in 24-bit shades
};

} // namespace kestrava
