// The console every edition plays on, written once: the mode decisions, the screen model, the typed keys,
// the pause schedule and plain text where the screen is a pipe, a file or a dumb terminal (form-feed
// clears, the key prompt without a keyboard, whole reads). It holds one platform and calls its primitives
// only where they apply.
#pragma once

#include "console/backend.hpp"
#include "console/pause_schedule.hpp"
#include "console/platform.hpp"
#include "console/screen_model.hpp"
#include "console/terminal_mode.hpp"
#include "console/typed_keys.hpp"

#include <memory>

namespace kestrava {

class ConsoleCore final : public ConsoleBackend {
  public:
    // pauseScale multiplies every pause (0 for none).
    ConsoleCore(std::unique_ptr<Platform> platform, double pauseScale);
    ConsoleCore(const ConsoleCore&) = delete;
    ConsoleCore& operator=(const ConsoleCore&) = delete;

    void write(std::string_view text) override;
    void clearScreen() override;
    // The prompt, then one key from the typed keys, the cursor shown while waiting; where the game does
    // not keep the keyboard in key mode throughout, key mode around the prompt and the key. Without a
    // keyboard, the prompt and a line end.
    bool waitForKey() override;
    void pauseFor(std::uint32_t milliseconds) override;
    void setTextColour(ColourAttribute attribute) override;
    // A line edited by the game (mode.lineEditing), the cursor shown meanwhile; elsewhere one whole read.
    std::optional<std::string> readInput() override;
    void setWindowTitle(std::string_view title) override;
    void applyWindowColours() override;
    void setLongRowsCut(bool cut) override;
    void offerChoices(std::int32_t first, std::int32_t last) override;
    void startMusic(std::string_view fileName) override;
    void leaveLastScreen() override;

  private:
    // The platform's keyboard as the typed keys see it: what each wait brings is handed to the keys here.
    class PlatformKeyboard final : public Keyboard {
      public:
        explicit PlatformKeyboard(ConsoleCore& console) : console_(console) {}
        Instant now() override;
        Typing awaitTyping(Instant deadline, TypedKeys& keys) override;
        void echo(const LineEditor::Step& step) override;
        LineEditor::Placement linePlacement() override;

      private:
        ConsoleCore& console_;
    };

    // Hands typing to `keys` and draws the screen again when asked; says why the platform woke.
    Platform::Woken::Why take(const Platform::Woken& woken, TypedKeys& keys);
    void showCursor(bool shown);
    // Bytes that are not the game's text: the echo, the repaint.
    void writeRaw(std::string_view bytes);
    void repaint();

    std::unique_ptr<Platform> platform_;
    Platform::Surroundings surroundings_;
    TerminalMode mode_;
    PauseSchedule pauses_;
    ScreenModel screen_;
    PlatformKeyboard keyboard_{*this};
    TypedKeys keys_{keyboard_, {.ctrlZEndsText = surroundings_.ctrlZEndsText}};
    bool keyWaiting_ = false;
    bool windowTaken_ = false;
    bool cursorShown_ = false;
    bool inputEnded_ = false;
};

} // namespace kestrava
