// The scripted platform: each primitive's contract kept with nothing behind it but the script.
#include "fake_platform.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace kestrava {

// The script goes into a deque so next() can take events from its front in order.
FakePlatform::FakePlatform(Surroundings surroundings, std::vector<Event> script, std::string wholeInput)
    : surroundings_(surroundings), script_(script.begin(), script.end()), wholeInput_(std::move(wholeInput)) {
}

void FakePlatform::take(const TerminalMode& mode) {
    // Each flag of the mode adds its word: escapeSequences and keyWaits alone log <take screen
    // keys>.
    log_ += std::string("<take") + (mode.escapeSequences ? " screen" : "") +
            (mode.colours ? " colours" : "") + (mode.keyWaits ? " keys" : "") +
            (mode.lineEditing ? " lines" : "") + ">";
}

void FakePlatform::write(std::string_view bytes, ColourAttribute /*colour*/, bool /*rowsCut*/) {
    log_ += bytes;
}

void FakePlatform::clear() {
    log_ += "<clear>";
}

void FakePlatform::setColour(ColourAttribute colour) {
    log_ += "<colour " + std::to_string(colour) + ">";
}

void FakePlatform::setTitle(std::string_view title) {
    log_ += "<title " + std::string(title) + ">";
}

void FakePlatform::takeWindow(bool coloured) {
    log_ += coloured ? "<window coloured>" : "<window>";
}

void FakePlatform::cutLongRows(bool cut) {
    log_ += cut ? "<rows cut>" : "<rows wrap>";
}

void FakePlatform::keyMode(bool on) {
    log_ += on ? "<key mode>" : "<line mode>";
}

void FakePlatform::showCursor(bool shown) {
    log_ += shown ? "<cursor shown>" : "<cursor hidden>";
}

// Typing and the keyboard's end are handed out only when keysRead, while a repaint due by the
// deadline wakes any wait.
Platform::Woken FakePlatform::next(Instant deadline, bool keysRead) {
    while (!script_.empty() && script_.front().at <= deadline) {
        Event event = script_.front();
        if (event.kind != Event::Kind::repaint && !keysRead) {
            break; // typing waits, unread, for the next wait for it
        }
        script_.pop_front();
        // The clock never goes back: at 50, an event scripted for 30 comes with the clock still at
        // 50.
        now_ = std::max(now_, event.at);
        switch (event.kind) {
        case Event::Kind::typing:
            return {Woken::Why::typing, std::move(event.bytes), now_, event.wholeKey};
        case Event::Kind::repaint:
            return {Woken::Why::repaint};
        case Event::Kind::keyboardGone:
            keyboardGone_ = true;
            return {Woken::Why::gone};
        }
    }
    // Once this marks the keyboard gone, any further awaitTyping trips its assertion.
    if (deadline == noDeadline) {
        keyboardGone_ = true; // the script has run out: the player is gone
        return {Woken::Why::gone};
    }
    // With deadline 100, the clock at 40 and the next event at 150, the clock goes to 100 and the
    // event stays scripted.
    now_ = std::max(now_, deadline);
    return {Woken::Why::deadline};
}

Platform::Woken FakePlatform::awaitTyping(Instant deadline, Awaited /*awaited*/) {
    assert(!keyboardGone_ && "no wait for typing once the keyboard said it was gone");
    typingWaits_.push_back(deadline);
    return next(deadline, true);
}

Platform::Woken FakePlatform::sleepUntil(Instant deadline) {
    sleeps_.push_back(deadline);
    // Sleeps see typing only after readKeysWhileSleeping and while the keyboard lasts; otherwise
    // only a repaint ends one before its deadline.
    return next(deadline, keysWhileSleeping_ && !keyboardGone_);
}

std::size_t FakePlatform::readWhole(char* buffer, std::size_t size) {
    // Hands out the whole input in pieces: size 4 on "abcdef" copies "abcd" and leaves "ef". Once
    // the input is empty it returns 0, the end of input.
    const std::size_t length = std::min(size, wholeInput_.size());
    std::memcpy(buffer, wholeInput_.data(), length);
    wholeInput_.erase(0, length);
    return length;
}

void FakePlatform::startMusic(std::string_view fileName) {
    log_ += "<music " + std::string(fileName) + ">";
}

void FakePlatform::leaveLastScreen(std::string_view farewell) {
    log_ += "<farewell " + std::string(farewell) + ">";
}

} // namespace kestrava
