// The console on a POSIX terminal (or on pipes and files, which get plain text).
#pragma once

#include "console/console_core.hpp"
#include "console/screen_model.hpp"
#include "console/terminal_mode.hpp"
#include "posix/system_specific.hpp"
#include "posix/terminal_changes.hpp"

namespace kestrava {

class PosixTerminal : public ConsoleCore {
  public:
    // pauseScale multiplies every pause (0 for none).
    PosixTerminal(TerminalMode mode, ColourDepth depth, double pauseScale);
    // Gives the terminal back as it was.
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    void write(std::string_view text) override;
    void setTextColour(ColourAttribute attribute) override;
    void setWindowTitle(std::string_view title) override;
    void applyWindowColours() override;
    void setLongRowsCut(bool cut) override;
    void startMusic(std::string_view fileName) override;
    void leaveLastScreen() override;

  private:
    using Change = terminal_changes::Change;
    enum class Woke { deadline, typing, keyboardGone, early };

    Instant now() override;
    Typing awaitTyping(Instant deadline, TypedKeys& keys) override;
    void echo(const LineEditor::Step& step) override;
    LineEditor::Placement linePlacement() override;
    void clearWindow() override;
    bool sleepUntil(Instant deadline) override;
    std::size_t readWhole(char* buffer, std::size_t size) override;
    void keyWait(bool begins) override;
    void showCursor(bool shown) override;

    // One wait on the game's thread: until `deadline` (noDeadline: none), for typing too where
    // `typing`; draws the screen again when asked and says it woke early.
    Woke wait(Instant deadline, bool typing);
    // Bytes for the terminal, once the game may write there.
    void output(std::string_view bytes);
    // A change to the terminal, recorded with its inverse, once the game may write there.
    void change(terminal_changes::Change what, std::string_view again = {}, std::string_view now = {});
    // Draws the screen again if the window was resized or the game came back from Ctrl-Z.
    void repaintIfAsked();

    ColourDepth depth_;
    ScreenModel screen_;
    system_specific::DeadlineWait deadlineWait_;
    bool keyboardGone_ = false; // the keyboard is no more watched
    bool cursorShown_ = false;
};

} // namespace kestrava
