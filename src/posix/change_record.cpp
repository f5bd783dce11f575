// The record of the game's changes to the terminal. Signal handlers read it, so it is plain fixed-size
// data, a record is published by counting it only once it is whole, and the game's thread holds the
// handlers off while it changes the record; undoing and making again call only async-signal-safe
// functions (tcsetattr, write, fcntl, poll, clock_gettime, pthread_sigmask).
#include "posix/change_record.hpp"

#include "console/console_palette.hpp"
#include "console/terminal_sequences.hpp"
#include "posix/descriptor_io.hpp"
#include "posix/terminal_modes.hpp"
#include "posix/timed_write.hpp"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace kestrava::change_record {
namespace {

// How long giving the terminal back, or taking it again, may take when it takes no output.
constexpr long restoreMilliseconds = 250;
constexpr std::size_t longestSequence = 256;
constexpr int kinds = static_cast<int>(Change::kinds);

struct Record {
    Change what;
    bool screenSetting; // taken over with the game's own screen: given back last
    std::size_t length; // of `again`; 0 where there is nothing to write to make it again
    char again[longestSequence];
};

Record records[kinds];
volatile std::sig_atomic_t recorded = 0;
volatile std::sig_atomic_t holding = static_cast<int>(Holder::game);

// Holds the signal handlers off on the game's thread while it changes the record: only those that take
// the terminal again, or every one that reads the record (faults stay deliverable, or they would kill
// the game without giving the terminal back).
class HandlersHeldOff {
  public:
    explicit HandlersHeldOff(bool everyReader) noexcept {
        sigset_t held;
        if (everyReader) {
            sigfillset(&held);
            for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
                sigdelset(&held, fault);
            }
        } else {
            sigemptyset(&held);
            sigaddset(&held, SIGTSTP);
            sigaddset(&held, SIGCONT);
        }
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~HandlersHeldOff() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HandlersHeldOff(const HandlersHeldOff&) = delete;
    HandlersHeldOff& operator=(const HandlersHeldOff&) = delete;

  private:
    sigset_t previous_;
};

bool isScreenSetting(Change what) {
    return what == Change::colour || what == Change::cursor || what == Change::longRows;
}

int indexOf(Change what) noexcept {
    for (int i = 0; i < recorded; ++i) {
        if (records[i].what == what) {
            return i;
        }
    }
    return -1;
}

void undoRecord(const Record& record, Instant deadline) noexcept {
    switch (record.what) {
    case Change::keyMode:
        terminal_modes::restoreFound();
        break;
    case Change::title:
        writeBefore(sequences::popTitle, deadline);
        break;
    case Change::palette:
        writeBefore(console_palette::reset, deadline);
        break;
    case Change::ownScreen:
        // Emptied in the terminal's own colours first: a terminal that moves the rows of a resized
        // screen into its history otherwise moves the game's rows into the shell's.
        writeBefore(sequences::resetColours, deadline);
        writeBefore(sequences::clearWindow, deadline);
        writeBefore(sequences::shellScreen, deadline);
        break;
    case Change::colour:
        writeBefore(sequences::resetColours, deadline);
        break;
    case Change::cursor:
        writeBefore(sequences::showCursor, deadline);
        break;
    case Change::longRows:
        writeBefore(sequences::wrapLongRows, deadline);
        break;
    case Change::kinds: // never recorded
        break;
    }
}

// Records a change (or finds its record) and sets what makes it again; null for a game done with the
// terminal.
Record* record(Change what, std::string_view again) {
    if (holding == static_cast<int>(Holder::shellForGood)) {
        return nullptr;
    }
    const int found = indexOf(what);
    // Each kind is recorded once, so the record never fills; a kind out of range is never recorded.
    if (what >= Change::kinds || (found < 0 && recorded >= kinds)) {
        return nullptr;
    }
    Record& entry = records[found >= 0 ? found : static_cast<int>(recorded)];
    entry.length = again.size() <= longestSequence ? again.size() : 0;
    std::copy_n(again.data(), entry.length, entry.again);
    if (found < 0) {
        entry.what = what;
        entry.screenSetting = isScreenSetting(what) && indexOf(Change::ownScreen) >= 0;
        std::atomic_signal_fence(std::memory_order_release); // whole before the handlers may see it
        recorded = recorded + 1;
    }
    return &entry;
}

} // namespace

void make(Change what, std::string_view again, std::string_view now) {
    const HandlersHeldOff heldOff(false);
    if (record(what, again) == nullptr || holding != static_cast<int>(Holder::game)) {
        return;
    }
    if (what == Change::keyMode) {
        terminal_modes::enterKeyMode();
    } else {
        writeAll(STDOUT_FILENO, now.empty() ? again : now);
    }
}

void takeOver(Change what) {
    const HandlersHeldOff heldOff(false);
    if (indexOf(what) < 0) {
        record(what, {});
    }
}

void undo(Change what) {
    const HandlersHeldOff heldOff(true);
    const int found = indexOf(what);
    if (found < 0) {
        return;
    }
    if (holding == static_cast<int>(Holder::game)) {
        undoRecord(records[found], deadlineAfter(restoreMilliseconds));
    }
    std::copy(records + found + 1, records + recorded, records + found);
    recorded = recorded - 1;
}

bool isMade(Change what) {
    return indexOf(what) >= 0;
}

Holder holder() noexcept {
    return static_cast<Holder>(holding);
}

void giveBack(bool forGood) noexcept {
    const HandlersHeldOff heldOff(true);
    const int before = holding;
    if (before == static_cast<int>(Holder::shellForGood)) {
        return;
    }
    holding = static_cast<int>(forGood ? Holder::shellForGood : Holder::shellForNow);
    if (before != static_cast<int>(Holder::game)) {
        return;
    }
    const Instant deadline = deadlineAfter(restoreMilliseconds);
    for (const bool screenSettings : {false, true}) {
        for (int i = recorded - 1; i >= 0; --i) {
            if (records[i].screenSetting == screenSettings) {
                undoRecord(records[i], deadline);
            }
        }
    }
}

bool takeAgain() noexcept {
    const HandlersHeldOff heldOff(true);
    if (holding != static_cast<int>(Holder::shellForNow)) {
        return false;
    }
    const Instant deadline = deadlineAfter(restoreMilliseconds);
    for (int i = 0; i < recorded; ++i) {
        if (records[i].what == Change::keyMode) {
            terminal_modes::enterKeyMode();
        } else {
            writeBefore({records[i].again, records[i].length}, deadline);
        }
    }
    holding = static_cast<int>(Holder::game);
    return true;
}

} // namespace kestrava::change_record
