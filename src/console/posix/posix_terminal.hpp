// The console on a POSIX terminal (or on pipes and files, which get plain text).
#pragma once

#include "console/console_backend.hpp"
#include "console/line_editor.hpp"
#include "console/pause_schedule.hpp"
#include "console/posix/key_reader.hpp"
#include "console/screen_model.hpp"
#include "console/terminal_mode.hpp"

namespace kestrava {

class PosixTerminal : public ConsoleBackend {
  public:
    // pauseScale multiplies every pause (0 for none).
    PosixTerminal(TerminalMode mode, ColourDepth depth, double pauseScale);
    // Gives the terminal back as it was.
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    void write(std::string_view text) override;
    void clearScreen() override;
    void waitForKey() override;
    void pauseFor(std::uint32_t milliseconds) override;
    void setTextColour(ColourAttribute attribute) override;
    std::optional<std::string> readInput() override;
    void setWindowTitle(std::string_view title) override;
    void applyWindowColours() override;
    void setLongRowsCut(bool cut) override;
    void startMusic(std::string_view fileName) override;
    void leaveLastScreen() override;

  private:
    // The game's own line input at a prompt, echoed to the screen.
    std::optional<std::string> readEditedLine();
    // Tells the line editor where the typed line starts: after the prompt, on the window as it is now.
    void placeTypedLine();
    // Draws the screen again if the window was resized or the game came back from Ctrl-Z.
    void repaintIfAsked();

    TerminalMode mode_;
    ColourDepth depth_;
    PauseSchedule pauses_;
    KeyReader keys_;
    LineEditor editor_;
    ScreenModel screen_;
};

} // namespace kestrava
