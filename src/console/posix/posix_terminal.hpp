// The console on a POSIX terminal (or on pipes and files, which get plain text).
#pragma once

#include "console/console_backend.hpp"
#include "console/pause_schedule.hpp"
#include "console/terminal_mode.hpp"

namespace kestrava {

class PosixTerminal : public ConsoleBackend {
  public:
    // pauseScale multiplies every pause (0 for none).
    PosixTerminal(TerminalMode mode, double pauseScale);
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
    void startMusic(std::string_view fileName) override;

  private:
    TerminalMode mode_;
    PauseSchedule pauses_;
};

} // namespace kestrava
