// What every platform's console does the same way, written once: key waits and prompts through the
// typed keys, pauses on the pause schedule, and plain text where the screen is a pipe, a file or a dumb
// terminal (form-feed clears, the key prompt without a keyboard, whole reads). A platform's console
// derives from it and gives it a screen, a keyboard and a clock.
#pragma once

#include "console/backend.hpp"
#include "console/pause_schedule.hpp"
#include "console/terminal_mode.hpp"
#include "console/typed_keys.hpp"

namespace kestrava {

class ConsoleCore : public ConsoleBackend, protected Keyboard {
  public:
    // Form feed on plain output; clearWindow() on a screen.
    void clearScreen() final;
    // The prompt, then one key from the typed keys: keyWait(true) before the prompt, the cursor shown
    // while waiting, keyWait(false) after the key. Without a keyboard, the prompt and a line end.
    bool waitForKey() final;
    // Sleeps until the pause schedule's deadline through sleepUntil().
    void pauseFor(std::uint32_t milliseconds) override;
    // A line edited by the game (mode.lineEditing), the cursor shown meanwhile; elsewhere one whole
    // read through readWhole().
    std::optional<std::string> readInput() final;

  protected:
    // mode: what the platform's screen and keyboard are; pauseScale multiplies every pause (0 for none).
    ConsoleCore(TerminalMode mode, double pauseScale);

    const TerminalMode& mode() const { return mode_; }
    // For platforms that take typing while they sleep, and for a repaint's half-typed line.
    TypedKeys& typedKeys() { return keys_; }

    // What the platform gives, besides the Keyboard (its clock, its wait for typing, the echo) and the
    // operations of ConsoleBackend that only it knows how to do.

    // Empties the window in its colours, the cursor at its top left; called only where
    // mode.escapeSequences.
    virtual void clearWindow() = 0;
    // Sleeps until `deadline` on now()'s clock, or wakes before it to keep the screen whole or to take
    // typing into typedKeys(); true once the deadline has passed. Never ends a pause early: the core
    // sleeps again until it has passed.
    virtual bool sleepUntil(Instant deadline) = 0;
    // One read of input the game does not edit: at most `size` bytes, whatever is there once some is;
    // 0 at the end of input (not called again after that).
    virtual std::size_t readWhole(char* buffer, std::size_t size) = 0;
    // Around a key wait: called with true before its prompt, with false once the key is taken (or the
    // keyboard gone). Where keys come one at a time only in a mode of their own, the platform enters
    // it here, so a key pressed as the prompt appears is not echoed.
    virtual void keyWait(bool /*begins*/) {}
    // Shown while the game waits for the player, hidden otherwise.
    virtual void showCursor(bool /*shown*/) {}

  private:
    TerminalMode mode_;
    PauseSchedule pauses_;
    TypedKeys keys_;
    bool inputEnded_ = false;
};

} // namespace kestrava
