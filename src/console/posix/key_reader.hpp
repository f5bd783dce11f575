// Keys from a terminal in key mode, with whatever was typed ahead kept for the next wait or prompt.
#pragma once

#include <functional>
#include <string>

namespace kestrava {

class KeyReader {
  public:
    enum class Wait { arrived, nothingCame, terminalGone };

    // readSize is how many bytes one read may take: 1 where the terminal's own line mode reads the rest.
    // `onWakeUp` runs on the game's thread each time `wakeUpFd` turns readable (a resize, a return from
    // Ctrl-Z) or a signal interrupts a wait, which then goes on.
    KeyReader(int fd, std::size_t readSize, int wakeUpFd, std::function<void()> onWakeUp);

    // Takes one whole key from the front of what was typed, waiting for it as long as it takes.
    // False once the terminal is gone.
    bool takeKey();
    // Waits for more typed bytes, at most `milliseconds` (negative: as long as it takes).
    Wait waitForMore(int milliseconds);

    // Typed and not yet taken.
    const std::string& typed() const { return typed_; }
    void drop(std::size_t bytes) { typed_.erase(0, bytes); }

  private:
    int fd_;
    std::size_t readSize_;
    int wakeUpFd_;
    std::function<void()> onWakeUp_;
    std::string typed_;
};

} // namespace kestrava
