// A platform made of a script: typing, repaint requests and the keyboard's end at given instants, on a
// clock that moves only when the console waits; everything the console asks of it written down as text.
// The smallest whole platform: a new one starts from here.
#pragma once

#include "console/platform.hpp"

#include <deque>
#include <string>
#include <vector>

namespace kestrava {

class FakePlatform final : public Platform {
  public:
    // What happens at the keyboard and the window, in order.
    struct Event {
        enum class Kind { typing, repaint, keyboardGone } kind;
        Instant at;
        std::string bytes = {};
        bool wholeKey = false;
    };

    explicit FakePlatform(Surroundings surroundings, std::vector<Event> script = {},
                          std::string wholeInput = {});

    // The primitives' calls, in order: written bytes as they are, every other call as <name argument>.
    const std::string& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // The deadline of every sleep and every wait for typing (noDeadline: none), in order.
    const std::vector<Instant>& sleeps() const { return sleeps_; }
    const std::vector<Instant>& typingWaits() const { return typingWaits_; }
    // Where the platform reads the keyboard while the game sleeps (as a terminal in key mode does).
    void readKeysWhileSleeping() { keysWhileSleeping_ = true; }
    void setWindowColumns(std::size_t columns) { columns_ = columns; }

    Surroundings surroundings() override { return surroundings_; }
    void take(const TerminalMode& mode) override;
    void write(std::string_view bytes, ColourAttribute colour, bool rowsCut) override;
    void clear() override;
    void setColour(ColourAttribute colour) override;
    void setTitle(std::string_view title) override;
    void takeWindow(bool coloured) override;
    void cutLongRows(bool cut) override;
    void keyMode(bool on) override;
    void showCursor(bool shown) override;
    std::optional<std::size_t> windowColumns() override { return columns_; }
    Instant now() override { return now_; }
    Woken awaitTyping(Instant deadline, Awaited awaited) override;
    Woken sleepUntil(Instant deadline) override;
    std::size_t readWhole(char* buffer, std::size_t size) override;
    void startMusic(std::string_view fileName) override;
    void leaveLastScreen(std::string_view farewell) override;

  private:
    // The next event if it comes by `deadline`, the clock moved to it; otherwise the clock at the deadline.
    Woken next(Instant deadline, bool keysRead);

    Surroundings surroundings_;
    std::deque<Event> script_;
    std::string wholeInput_;
    std::string log_;
    std::vector<Instant> sleeps_;
    std::vector<Instant> typingWaits_;
    std::optional<std::size_t> columns_;
    Instant now_ = 0;
    bool keysWhileSleeping_ = false;
    bool keyboardGone_ = false;
};

} // namespace kestrava
