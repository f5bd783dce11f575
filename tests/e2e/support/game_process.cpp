// Starting the game binary, feeding it keys and reading what it shows.
#include "game_process.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kestrava::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Maps a waitpid status to a GameExit. A normal exit sets exited and copies the exit code. A death
// by signal leaves exited false and status -1, and records the signal. Any other status, such as a
// stop, returns the defaults.
GameExit exitOf(int waitStatus) {
    GameExit exit;
    if (WIFEXITED(waitStatus)) {
        exit.exited = true;
        exit.status = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        exit.signal = WTERMSIG(waitStatus);
    }
    return exit;
}

// Runs only in a freshly forked child. Every failure ends in _exit(127) instead of a return or a
// throw, so the child never goes back into the test's code. The given environment fully replaces
// the parent's.
[[noreturn]] void execGame(const std::vector<std::string>& environment, const std::string& workingDirectory) {
    // An empty working directory keeps the one the child inherited.
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
        _exit(127);
    }
    const rlimit noCoreFiles{0, 0}; // games ended by SIGQUIT or a fault leave nothing behind
    setrlimit(RLIMIT_CORE, &noCoreFiles);
    std::vector<char*> envp;
    for (const auto& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    // argv[0] is the binary's path, and no further arguments are passed.
    char* argv[] = {const_cast<char*>(KESTRAVA_BINARY), nullptr};
    execve(KESTRAVA_BINARY, argv, envp.data());
    // Reached only when execve failed; whoever waits on this child then sees exit status 127.
    _exit(127);
}

// Set in the leader only after it forks the game. Until then it is 0, so a hang-up that comes
// earlier is not forwarded. It is volatile because the SIGHUP handler reads it.
volatile pid_t hungUpGame = 0;
// The SIGUSR1 handler only sets this flag. The wait loop in superviseGame clears it and does the
// tcsetpgrp and kill outside the handler.
volatile sig_atomic_t foregroundAsked = 0;

// The leader's SIGHUP handler. It resends the hang-up to the game's pid alone, not to its process
// group.
void forwardHangUp(int) {
    if (hungUpGame > 0) {
        kill(hungUpGame, SIGHUP);
    }
}

// Handler behind bringToForeground(). Its only effect is to interrupt superviseGame's waitpid with
// EINTR and leave the flag for it.
void askForForeground(int) {
    foregroundAsked = 1;
}

// The game's standard descriptors: the terminal, or a pipe for its output; left as the options say.
void attachGame(int terminal, int outputPipe, const TerminalSession::Options& options) {
    // All three standard descriptors become the terminal first. The pipe and file options then
    // replace standard output alone, in that order, so outputFile wins over outputThroughPipe.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        dup2(terminal, fd);
    }
    if (outputPipe >= 0) {
        dup2(outputPipe, STDOUT_FILENO);
        close(outputPipe);
    }
    // Closed after the dups, so the game reaches the terminal only through its standard
    // descriptors.
    close(terminal);
    if (!options.outputFile.empty()) {
        const int output = open(options.outputFile.c_str(), O_WRONLY);
        dup2(output, STDOUT_FILENO);
        close(output);
    }
    // Runs after the redirections, on standard input, which is always the terminal. The callback
    // edits modes fetched from the live terminal, so it changes only what it touches.
    if (options.startingModes) {
        termios modes{};
        tcgetattr(STDIN_FILENO, &modes);
        options.startingModes(modes);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    if (options.nonBlocking) {
        // O_NONBLOCK is a flag of the open file description. Stdout and stderr, when they are dups
        // of the same terminal descriptor, become non-blocking too.
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    }
    // Done after every dup2, so closing one of the standard descriptors is not undone by the
    // redirections.
    if (options.closedDescriptor >= 0) {
        close(options.closedDescriptor);
    }
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signalNumber : options.blockedSignals) {
        sigaddset(&blocked, signalNumber);
    }
    // A blocked mask survives execve, so the game starts with these signals held.
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
}

// Like a job-control shell: waits for the game, takes the terminal back when it stops, and hands it
// back with SIGCONT when asked (fg). Returns the game's final wait status.
int superviseGame(pid_t game, int terminal, bool takeTerminalOnStop) {
    struct sigaction fg {};
    fg.sa_handler = askForForeground;
    sigaction(SIGUSR1, &fg, nullptr); // no SA_RESTART: the wait returns to hand the terminal over
    signal(SIGTTOU, SIG_IGN);         // the shell may take the foreground from the background
    int status = 0;
    for (;;) {
        // WUNTRACED only when the shell takes stopped jobs' terminal; without it a Ctrl-Z stop is
        // not reported. Example: Ctrl-Z reports a stop, so the leader takes the foreground.
        // bringToForeground() then interrupts the wait with EINTR, which hands the terminal back
        // and sends SIGCONT.
        const pid_t waited = waitpid(game, &status, takeTerminalOnStop ? WUNTRACED : 0);
        // Any other interruption, such as the forwarded SIGHUP, just waits again.
        if (waited < 0 && errno == EINTR) {
            if (foregroundAsked) {
                foregroundAsked = 0;
                tcsetpgrp(terminal, game);
                // A negative pid continues the game's whole process group, which it leads after
                // its setpgid(0, 0).
                kill(-game, SIGCONT);
            }
            continue;
        }
        if (waited == game && WIFSTOPPED(status)) {
            // The leader's own group, the session's first, becomes the foreground again, as a
            // job-control shell's would.
            tcsetpgrp(terminal, getpgrp());
            continue;
        }
        // Reached on exit or death by signal. It is also reached when waitpid fails with anything
        // but EINTR, returning the last stored status.
        return status;
    }
}

// One read of up to 4096 bytes is appended. End of file, or any error but EINTR, marks the source
// closed. On Linux, a pseudo-terminal master whose other side is gone fails with EIO and so counts
// as closed.
void readInto(int fd, std::string& into, bool& open) {
    std::array<char, 4096> buffer{};
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n > 0) {
        into.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
        open = false;
    }
}

} // namespace

// Only these entries and the runner's PATH, if set, are passed on; nothing else of the test
// runner's environment reaches the game.
std::vector<std::string> gameEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> environment = {"TERM=xterm-256color", "KESTRAVA_PAUSE_SCALE=0", "LANG=C.UTF-8"};
    if (const char* path = std::getenv("PATH")) {
        environment.push_back(std::string("PATH=") + path);
    }
    for (const auto& entry : extra) {
        // The prefix keeps the '=', so "LANG=pl_PL.UTF-8" replaces "LANG=C.UTF-8" but would not
        // touch "LANGUAGE=…". An entry without '=' gives npos + 1 == 0, an empty prefix that
        // erases every earlier entry.
        const auto name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(environment, [&](const std::string& existing) { return existing.starts_with(name); });
        environment.push_back(entry);
    }
    return environment;
}

// The game runs as a shell would run it: in its own process group, in the foreground of a
// terminal whose session leader stays alive as its parent. Only then can Ctrl-Z stop it.
TerminalSession::TerminalSession(const Options& options)
    : shellTakesStoppedJobsTerminal_(options.shellTakesStoppedJobsTerminal) {
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 160;
    int terminal = -1;
    // Carries the game's pid from the leader to the test. The constructor blocks reading it, so it
    // returns only once the game has been forked.
    int gamePid[2];
    int output[2] = {-1, -1};
    // Any of these failures, the pipes included, throws with the same message.
    if (openpty(&master_, &terminal, nullptr, nullptr, &size) != 0 || pipe(gamePid) != 0 ||
        (options.outputThroughPipe && pipe(output) != 0)) {
        throw std::runtime_error("openpty failed");
    }
    leader_ = fork();
    if (leader_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (leader_ == 0) {
        close(master_);
        close(gamePid[0]);
        if (output[0] >= 0) {
            close(output[0]);
        }
        // setsid leaves the leader in a new session with no controlling terminal. TIOCSCTTY then
        // gives it the pseudo-terminal, so closing the master later hangs up this session.
        setsid();
        ioctl(terminal, TIOCSCTTY, 0);
        // Here the leader execs the game itself and reports its own pid, so game_ and leader_ are
        // the same process and nothing supervises it.
        if (options.leadsSession) {
            const pid_t self = getpid();
            (void)!write(gamePid[1], &self, sizeof self);
            close(gamePid[1]);
            attachGame(terminal, output[1], options);
            signal(SIGHUP, options.hangUpIgnored ? SIG_IGN : SIG_DFL);
            execGame(options.environment, options.workingDirectory);
        }
        // Like a shell, pass a closed terminal's hang-up on to the game, and outlive it to report its end.
        signal(SIGHUP, forwardHangUp);
        // Ignored dispositions survive execve, so the game child restores the defaults for itself
        // at once.
        if (options.withoutControllingTerminal) {
            signal(SIGINT, SIG_IGN);
            signal(SIGQUIT, SIG_IGN);
        }
        const pid_t game = fork();
        if (game == 0) {
            if (options.withoutControllingTerminal) {
                // A session of its own: the pseudo-terminal is not its controlling terminal,
                // though its standard descriptors still point there.
                setsid();
                signal(SIGINT, SIG_DFL);
                signal(SIGQUIT, SIG_DFL);
            } else {
                setpgid(0, 0);
                signal(SIGTTOU, SIG_IGN); // may take the foreground from the background
                tcsetpgrp(terminal, getpid());
                // Restored so the game does not inherit an ignored SIGTTOU.
                signal(SIGTTOU, SIG_DFL);
            }
            attachGame(terminal, output[1], options);
            // Set explicitly for exec: a caught handler like forwardHangUp would not survive
            // execve, but SIG_IGN does, which is what the nohup case needs.
            signal(SIGHUP, options.hangUpIgnored ? SIG_IGN : SIG_DFL);
            execGame(options.environment, options.workingDirectory);
        }
        hungUpGame = game;
        (void)!write(gamePid[1], &game, sizeof game);
        // The leader drops its write end, so the test sees end of file once the game's copy is
        // closed.
        if (output[1] >= 0) {
            close(output[1]);
        }
        const int status = superviseGame(game, terminal, options.shellTakesStoppedJobsTerminal);
        // Ends the way the game ended, so the test sees the game's own status.
        if (WIFSIGNALED(status)) {
            signal(WTERMSIG(status), SIG_DFL);
            // With the default disposition restored, the leader dies of the same signal, and
            // exitOf in the test reports it as the game's. If the signal does not end it,
            // _exit(127) follows.
            kill(getpid(), WTERMSIG(status));
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
    }
    // After this the master is the test's only handle on the terminal, so hangUp() can end the
    // session.
    close(terminal);
    close(gamePid[1]);
    if (output[1] >= 0) {
        close(output[1]);
        // Without a pipe, outputFd() falls back to the master.
        outputPipe_ = output[0];
    }
    // If the leader ends before writing, both write ends are closed and the read returns 0, so
    // this throws.
    if (read(gamePid[0], &game_, sizeof game_) != sizeof game_) {
        throw std::runtime_error("the game did not start");
    }
    close(gamePid[0]);
}

TerminalSession::~TerminalSession() {
    // Unless exitIfEnded() already reaped the leader, the game is killed. Only the leader is
    // waited for; it ends as the game did.
    if (!reaped_) {
        kill(game_, SIGKILL);
        waitpid(leader_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
    if (outputPipe_ >= 0) {
        close(outputPipe_);
    }
}

void TerminalSession::drainOutput() {
    bool open = true;
    // Reads with a zero timeout until nothing is ready or the source closes. When outputFd() is
    // -1, poll skips the entry and returns 0, so nothing is read.
    for (pollfd ready{outputFd(), POLLIN, 0}; open && poll(&ready, 1, 0) > 0; ready.revents = 0) {
        readInto(outputFd(), output_, open);
    }
}

bool TerminalSession::readSome(std::chrono::milliseconds timeout) {
    pollfd ready{outputFd(), POLLIN, 0};
    // A timeout or a poll error both return true; only a read that hits end or error reports the
    // source closed.
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) {
        return true;
    }
    bool open = true;
    readInto(outputFd(), output_, open);
    return open;
}

bool TerminalSession::expect(std::string_view text, std::chrono::milliseconds timeout) {
    if (!appears(text, timeout)) {
        return false;
    }
    // Moves past the first occurrence after the old mark. Example: output "ab ab" with matched_ 0:
    // expect("ab") sets 2, and a second expect("ab") finds 3 and sets 5.
    matched_ = output_.find(text, matched_) + text.size();
    return true;
}

std::optional<std::size_t> TerminalSession::expectFirstOf(const std::vector<std::string_view>& texts,
                                                          std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::size_t earliest = std::string::npos;
        std::optional<std::size_t> which;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto at = output_.find(texts[i], matched_);
            // The earliest position wins; on a tie the strict < keeps the lower index.
            if (at < earliest) {
                earliest = at;
                which = i;
            }
        }
        if (which) {
            matched_ = earliest + texts[*which].size();
            return which;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Waits in slices of at most 50ms. It gives up at the deadline or once the source is
        // closed; a read that closes appends nothing, so no text is missed.
        if (left <= 0ms || !readSome(std::min(left, 50ms))) {
            return std::nullopt;
        }
    }
}

// Leaves matched_ alone, so a later expect() can still consume the same text.
bool TerminalSession::appears(std::string_view text, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    while (output_.find(text, matched_) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms || !readSome(std::min(left, 50ms))) {
            return output_.find(text, matched_) != std::string::npos;
        }
    }
    return true;
}

void TerminalSession::readFor(std::chrono::milliseconds duration) {
    const auto deadline = Clock::now() + duration;
    // Stops early once the source closes.
    for (auto left = duration; left > 0ms && readSome(std::min(left, 50ms));) {
        left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    }
}

void TerminalSession::type(std::string_view keys) {
    while (!keys.empty()) {
        // Writes to the master, which the game reads as typed keys. Partial writes are continued;
        // an error or zero, as after hangUp() leaves master_ at -1, silently drops the rest.
        const ssize_t n = write(master_, keys.data(), keys.size());
        if (n <= 0) {
            return;
        }
        keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

void TerminalSession::sendSignal(int signalNumber) {
    // Goes to the game's pid only, not its process group.
    kill(game_, signalNumber);
}

void TerminalSession::hangUp() {
    // Closes the test's only master descriptor, which hangs up the session.
    close(master_);
    master_ = -1;
}

void TerminalSession::closeOutputPipe() {
    close(outputPipe_);
    outputPipe_ = -1;
    // Makes outputFd() return -1 instead of falling back to the master.
    outputPipeClosed_ = true;
}

void TerminalSession::resize(unsigned short rows, unsigned short columns) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ioctl(master_, TIOCSWINSZ, &size);
}

void TerminalSession::bringToForeground() {
    // Has an effect only while superviseGame is waiting in the leader.
    kill(leader_, SIGUSR1);
}

std::optional<GameExit> TerminalSession::exitIfEnded() {
    int status = 0;
    // Waits on the leader, the test's child, whose status mirrors the game's. Once reaped, the
    // remaining output is read too.
    if (waitpid(leader_, &status, WNOHANG) != leader_) {
        return std::nullopt;
    }
    reaped_ = true;
    drainOutput();
    return exitOf(status);
}

std::optional<GameExit> TerminalSession::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // do/while looks at least once even with a zero timeout. Reading meanwhile keeps the game from
    // blocking on a full terminal.
    do {
        if (auto exit = exitIfEnded()) {
            return exit;
        }
        readSome(10ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

bool TerminalSession::waitForStop(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    do {
        // The state letter follows the command name in parentheses: T is stopped.
        std::ifstream stat("/proc/" + std::to_string(game_) + "/stat");
        std::string line;
        std::getline(stat, line);
        // rfind takes the last ") ", so a command name that itself contains ") " does not mislead.
        // An unreadable file gives an empty line, npos, and another try.
        const auto state = line.rfind(") ");
        // When the shell takes stopped jobs' terminal, this also waits until superviseGame has
        // moved the foreground off the game.
        const bool shellHasTerminal = !shellTakesStoppedJobsTerminal_ || tcgetpgrp(master_) != game_;
        if (state != std::string::npos && line.compare(state + 2, 1, "T") == 0 && shellHasTerminal) {
            drainOutput();
            return true;
        }
        readSome(10ms);
    } while (Clock::now() < deadline);
    return false;
}

termios TerminalSession::modes() const {
    termios modes{};
    tcgetattr(master_, &modes);
    return modes;
}

PipedRun runPiped(const std::string& input, const std::vector<std::string>& environment,
                  const std::string& workingDirectory) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // Every original pipe end is closed, so the game sees end of input once the feeder closes
        // in[1], and the test sees end of file once the game's copies close.
        for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        execGame(environment, workingDirectory);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Input goes in from another thread so a game that writes a lot never blocks against us.
    signal(SIGPIPE, SIG_IGN); // a game that stops reading early must not end the tests
    // Captures input by reference, which holds because the thread is joined before returning. A
    // failed write ends feeding.
    std::thread feeder([fd = in[1], &input] {
        std::string_view rest = input;
        while (!rest.empty()) {
            const ssize_t n = write(fd, rest.data(), rest.size());
            if (n <= 0) {
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        close(fd);
    });
    PipedRun run;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // A closed stream's slot becomes -1, which poll skips. The loop ends only after both
        // streams reach end of file.
        pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        // No timeout: a game that never closes its output blocks here.
        poll(fds, 2, -1);
        if (fds[0].revents != 0) {
            readInto(out[0], run.output, outOpen);
        }
        if (fds[1].revents != 0) {
            readInto(err[0], run.errors, errOpen);
        }
    }
    feeder.join();
    close(out[0]);
    close(err[0]);
    int status = 0;
    // Reaped only after both streams were read to their end.
    waitpid(child, &status, 0);
    run.exit = exitOf(status);
    return run;
}

} // namespace kestrava::e2e
