// Runs the real game binary: on a pseudo-terminal like a player's, or on plain pipes.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

namespace kestrava::e2e {

using namespace std::chrono_literals;

// How the game ended: its exit status, or the signal that ended it.
struct GameExit {
    bool exited = false;
    int status = -1;
    int signal = 0;
};

// Environment for a quick game: a colour terminal, no pauses; `extra` entries ("NAME=value") are added
// or replace the entry of the same name.
std::vector<std::string> gameEnvironment(const std::vector<std::string>& extra = {});

// The game on a fresh 160x50 pseudo-terminal.
class TerminalSession {
  public:
    struct Options {
        std::vector<std::string> environment = gameEnvironment();
        std::string workingDirectory;
        bool hangUpIgnored = false; // as when started under nohup
        bool nonBlocking = false;   // the terminal left non-blocking by an earlier program
        int closedDescriptor = -1;  // a standard descriptor the game starts without (`kestrava <&-`)
    };
    explicit TerminalSession(const Options& options);
    explicit TerminalSession(const std::vector<std::string>& environment = gameEnvironment())
        : TerminalSession(Options{environment, {}}) {}
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Waits until `text` appears in the output after what earlier calls matched; moves past it.
    bool expect(std::string_view text, std::chrono::milliseconds timeout = 5s);
    // Waits for the first of `texts` to appear; moves past it and says which it was.
    std::optional<std::size_t> expectFirstOf(const std::vector<std::string_view>& texts,
                                             std::chrono::milliseconds timeout = 5s);
    // True if `text` appears within `within` (without moving past it).
    bool appears(std::string_view text, std::chrono::milliseconds within);
    void type(std::string_view keys);
    void sendSignal(int signalNumber);
    // Closes the terminal, as when the player closes its window.
    void hangUp();
    // Waits for the game to end, reading what it writes meanwhile.
    std::optional<GameExit> waitForExit(std::chrono::milliseconds timeout = 5s);
    // Waits until the game is stopped (Ctrl-Z); true if it stopped.
    bool waitForStop(std::chrono::milliseconds timeout = 5s);

    pid_t gamePid() const { return game_; }
    const std::string& output() const { return output_; }
    // Everything written after the last match of expect().
    std::string unmatchedOutput() const { return output_.substr(matched_); }
    // The terminal's current modes, as the game left them.
    termios modes() const;

  private:
    // Reads what is ready, waiting at most `timeout`; false once the terminal is closed.
    bool readSome(std::chrono::milliseconds timeout);
    // Reads whatever is already waiting.
    void drainOutput();

    int master_ = -1;
    pid_t leader_ = -1; // the session leader, standing in for the player's shell
    pid_t game_ = -1;
    bool reaped_ = false;
    std::string output_;
    std::size_t matched_ = 0;
};

struct PipedRun {
    std::string output;
    std::string errors;
    GameExit exit;
};

// The game with standard input, output and error on pipes; `input` is written, then input ends.
PipedRun runPiped(const std::string& input, const std::vector<std::string>& environment = gameEnvironment(),
                  const std::string& workingDirectory = {});

} // namespace kestrava::e2e
