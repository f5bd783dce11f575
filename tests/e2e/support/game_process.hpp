// Runs the real game binary: on a pseudo-terminal like a player's, or on plain pipes.
#pragma once

#include <chrono>
#include <functional>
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
        // The game is its terminal's own session leader, as a terminal window's or a connection's
        // program is: its process group is orphaned and the system drops its Ctrl-Z.
        bool leadsSession = false;
        // The stand-in shell takes the terminal back when the game stops, as a job-control shell does;
        // bringToForeground() gives it back (fg).
        bool shellTakesStoppedJobsTerminal = false;
        // Standard output a pipe read by the test instead of the terminal; input stays the terminal.
        bool outputThroughPipe = false;
        bool nonBlocking = false; // the terminal left non-blocking by an earlier program
        // The terminal's modes as an earlier program left them (`stty raw`, say): changes the fresh
        // terminal's modes before the game starts.
        std::function<void(termios&)> startingModes = nullptr;
        int closedDescriptor = -1;   // a standard descriptor the game starts without (`kestrava <&-`)
        std::string outputFile = {}; // standard output this file instead of the terminal (`> /dev/full`)
        std::vector<int> blockedSignals = {}; // held off by the launcher, as the game inherits them
        // The game in a session of its own (`setsid -w kestrava`): the terminal is not its controlling
        // terminal, and Ctrl-C reaches the stand-in shell, which ignores it, not the game.
        bool withoutControllingTerminal = false;
    };
    explicit TerminalSession(const Options& options);
    explicit TerminalSession(const std::vector<std::string>& environment = gameEnvironment())
        : TerminalSession(withEnvironment(environment)) {}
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
    // Reads what the game writes for a while.
    void readFor(std::chrono::milliseconds duration);
    void type(std::string_view keys);
    void sendSignal(int signalNumber);
    // Closes the terminal, as when the player closes its window.
    void hangUp();
    // Closes the test's end of the output pipe: the reader is gone.
    void closeOutputPipe();
    // The window takes a new size; the game gets SIGWINCH.
    void resize(unsigned short rows, unsigned short columns);
    // fg: the stand-in shell hands the terminal back to the stopped game and continues it.
    void bringToForeground();
    // Waits for the game to end, reading what it writes meanwhile; looks at least once.
    std::optional<GameExit> waitForExit(std::chrono::milliseconds timeout = 5s);
    // How the game ended, if it has by now: looks once, without waiting.
    std::optional<GameExit> exitIfEnded();
    // Waits until the game is stopped (Ctrl-Z), and the stand-in shell has taken the terminal where it
    // does; true if it stopped. Looks at least once.
    bool waitForStop(std::chrono::milliseconds timeout = 5s);

    pid_t gamePid() const { return game_; }
    const std::string& output() const { return output_; }
    // Everything written after the last match of expect().
    std::string unmatchedOutput() const { return output_.substr(matched_); }
    // The terminal's current modes, as the game left them.
    termios modes() const;

  private:
    static Options withEnvironment(const std::vector<std::string>& environment) {
        Options options;
        options.environment = environment;
        return options;
    }
    // Reads what is ready, waiting at most `timeout`; false once the terminal is closed.
    bool readSome(std::chrono::milliseconds timeout);
    // Reads whatever is already waiting.
    void drainOutput();

    int master_ = -1;
    int outputPipe_ = -1; // where the game's output is read from when it is not the terminal
    bool outputPipeClosed_ = false;
    bool shellTakesStoppedJobsTerminal_ = false;
    // Where the game's output is read from; none once the test closed its output pipe.
    int outputFd() const { return outputPipeClosed_ ? -1 : outputPipe_ >= 0 ? outputPipe_ : master_; }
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
