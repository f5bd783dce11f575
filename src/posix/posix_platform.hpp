// The terminal edition's platform: a POSIX terminal, or pipes and files, which get plain text.
#pragma once

#include "console/platform.hpp"
#include "posix/change_record.hpp"
#include "posix/locale_characters.hpp"
#include "posix/terminal_wait.hpp"

#include <memory>

namespace kestrava {

class PosixPlatform final : public Platform {
  public:
    PosixPlatform() = default;
    // Gives the terminal back as it was.
    ~PosixPlatform() override;
    PosixPlatform(const PosixPlatform&) = delete;
    PosixPlatform& operator=(const PosixPlatform&) = delete;

    Surroundings surroundings() override;
    void take(const TerminalMode& mode) override;
    void write(std::string_view bytes, ColourAttribute colour, bool rowsCut) override;
    void clear() override;
    void setColour(ColourAttribute colour) override;
    void setTitle(std::string_view title) override;
    void takeWindow(bool coloured) override;
    void cutLongRows(bool cut) override;
    void keyMode(bool on) override;
    void showCursor(bool shown) override;
    std::optional<std::size_t> windowColumns() override;
    Instant now() override;
    Woken awaitTyping(Instant deadline, Awaited awaited) override;
    Woken sleepUntil(Instant deadline) override;
    std::size_t readWhole(char* buffer, std::size_t size) override;
    void startMusic(std::string_view fileName) override;
    void leaveLastScreen(std::string_view farewell) override;

  private:
    using Change = change_record::Change;

    // Bytes for the terminal, once the game may write there, in the locale's character set.
    void output(std::string_view bytes);
    // Output failed: on a hung-up terminal the next wait finds the keyboard gone, which ends the game as
    // the end of its input; any other failure ends the game (OutputLost).
    void outputFailed(int error);
    // Waits as TerminalWait::until does, the typing in UTF-8; a typed letter's start whose rest does not
    // come within the rest of a key is given up, and what was typed after it handed on.
    Woken awaitTyped(Instant deadline, bool typing, std::size_t readSize);
    // Typing as the core takes it: in UTF-8, the signal keys raised where the game takes them itself.
    Woken typedFromLocale(Woken woken);
    // A change to the terminal, recorded with its inverse, once the game may write there.
    void change(Change what, std::string_view again = {}, std::string_view now = {});

    ColourDepth depth_ = ColourDepth::eight;
    bool keysThroughout_ = false;                  // the game reads the keyboard itself from start to end
    bool keyboard_ = false;                        // input is a terminal
    std::unique_ptr<LocaleCharacters> characters_; // null where the text stays UTF-8
    TerminalWait wait_;
};

} // namespace kestrava
