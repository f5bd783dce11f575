// Signal wiring. The handlers run on the game's thread alone (the music thread blocks every signal),
// touch only the record of changes and plain flags, and call only async-signal-safe functions.
#include "posix/terminal_signals.hpp"

#include "posix/change_record.hpp"
#include "posix/repaint_wake_up.hpp"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace kestrava::terminal_signals {
namespace {

using change_record::Holder;

int terminal = -1;
volatile std::sig_atomic_t continuations = 0; // SIGCONTs so far

bool inForeground() noexcept {
    if (terminal < 0) {
        return true;
    }
    const pid_t foreground = ::tcgetpgrp(terminal);
    return foreground < 0 || foreground == ::getpgrp(); // no job control: nobody else to wait for
}

// After a stop: the game's terminal again, but only once it is the foreground job again. A game
// continued in the background, or only to be killed, leaves the shell's terminal alone.
void comeBack() noexcept {
    continuations = continuations + 1;
    if (change_record::holder() == Holder::shellForNow && inForeground() && change_record::takeAgain()) {
        repaint::request();
    }
}

void setHandler(int signalNumber, void (*handler)(int)) noexcept {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask); // one handler at a time, SIGTTOU held off
    action.sa_flags = 0;         // no SA_RESTART: waits return to repaint, a read on a closed terminal ends
    sigaction(signalNumber, &action, nullptr);
}

// For the signals that end the game and for faults alike: give the terminal back, then end the way the
// signal would have, so the shell sees the usual status.
void onEndingSignal(int signalNumber) {
    change_record::giveBack(true);
    setHandler(signalNumber, SIG_DFL);
    raise(signalNumber); // delivered as the handler returns; a fault happens again with no handler
}

// The system drops a stop for a process group that no shell of its session waits on (the game as a
// window's or a connection's own program): told from the game's parent, which a shell's job shares the
// session with but not the process group. getpgid and getsid are single system calls, as safe here as
// getpgrp.
bool stopCanHappen() noexcept {
    const pid_t parent = ::getppid();
    const pid_t parentsGroup = ::getpgid(parent);
    return parentsGroup >= 0 && parentsGroup != ::getpgrp() && ::getsid(parent) == ::getsid(0);
}

void onSuspend(int) {
    const int savedErrno = errno;
    if (!stopCanHappen()) {
        // Nothing is given back for a stop that cannot come; the screen is drawn again as after one.
        repaint::request();
        errno = savedErrno;
        return;
    }
    change_record::giveBack(false);
    setHandler(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    // Stops here until the player continues the game. In an orphaned process group (the game run as a
    // window's or a connection's own program) the system drops the stop and the game goes on at once.
    pthread_sigmask(SIG_UNBLOCK, &suspend, nullptr);
    setHandler(SIGTSTP, onSuspend);
    comeBack();
    errno = savedErrno;
}

void onContinue(int) {
    const int savedErrno = errno;
    comeBack(); // nothing where the game holds the terminal, or the shell holds it for good
    errno = savedErrno;
}

void onResize(int) {
    const int savedErrno = errno;
    repaint::request();
    errno = savedErrno;
}

// A handler only where the signal is not ignored: a game started under nohup keeps ignoring hang-ups.
void handleUnlessIgnored(int signalNumber, void (*handler)(int)) {
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    if (current.sa_handler != SIG_IGN) {
        setHandler(signalNumber, handler);
    }
}

// A launcher may leave signals blocked: those the game handles reach it all the same (one ignored stays
// ignored).
void unblockHandled() {
    sigset_t handled;
    sigemptyset(&handled);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler != SIG_DFL &&
            current.sa_handler != SIG_IGN) {
            sigaddset(&handled, signalNumber);
        }
    }
    pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
}

} // namespace

void install(int terminalFd, bool resizes) {
    terminal = terminalFd;
    repaint::wakeUp(); // the pipe exists before a handler can ask for a repaint, or the request sleeps
    // Terminating signals, then faults: the terminal is given back before either ends the game.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGUSR1, SIGUSR2,
                                   SIGALRM, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        handleUnlessIgnored(signalNumber, onEndingSignal);
    }
    handleUnlessIgnored(SIGTSTP, onSuspend);
    setHandler(SIGCONT, onContinue);
    if (resizes) {
        setHandler(SIGWINCH, onResize);
    }
    unblockHandled();
}

void awaitForeground() {
    while (change_record::holder() == Holder::shellForNow) {
        if (inForeground()) {
            if (change_record::takeAgain()) {
                repaint::request();
            }
            return;
        }
        const std::sig_atomic_t before = continuations;
        ::kill(0, SIGTTOU); // the job stops here until it is continued
        if (continuations == before) {
            return; // no stop came (an orphaned process group, SIGTTOU ignored): nothing to wait for
        }
    }
}

} // namespace kestrava::terminal_signals
