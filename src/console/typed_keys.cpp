// Typed keys from their arrival to the key wait or the prompt that takes them.
#include "console/typed_keys.hpp"

#include "console/key_decoder.hpp"

namespace kestrava {

void TypedKeys::arrive(std::string_view bytes, Instant at, bool wholeKey) {
    if (bytes.empty() && !wholeKey) {
        return;
    }
    typed_ += bytes;
    arrivals_.push_back({bytes.size(), at, wholeKey});
}

TypedKeys::Front TypedKeys::front(Instant now) const {
    if (arrivals_.empty()) {
        return {0, keyboardGone_, noDeadline};
    }
    Instant restDue = arrivals_.front().at + restOfKey;
    std::size_t length = 0;
    for (const Arrival& arrival : arrivals_) {
        if (arrival.at > restDue || (arrival.size == 0 && length > 0)) {
            return {length, true, restDue}; // came too late to join, or a key of its own
        }
        length += arrival.size;
        const bool string = beginsString(std::string_view(typed_).substr(0, length));
        if (arrival.endsKey || (string && length >= longestStringBytes)) {
            return {length, true, restDue};
        }
        if (string) {
            restDue = arrival.at + restOfString; // a string still arriving is still a string
        }
    }
    return {length, keyboardGone_ || now >= restDue, restDue};
}

bool TypedKeys::awaitMore(const Front& front) {
    if (!keyboardGone_ && keyboard_.awaitTyping(arrivals_.empty() ? noDeadline : front.restDue, *this) ==
                              Keyboard::Typing::gone) {
        keyboardGone_ = true;
    }
    return !keyboardGone_ || !arrivals_.empty();
}

void TypedKeys::drop(std::size_t bytes) {
    typed_.erase(0, bytes);
    while (bytes > 0) {
        Arrival& oldest = arrivals_.front();
        const std::size_t taken = std::min(bytes, oldest.size);
        oldest.size -= taken;
        bytes -= taken;
        if (oldest.size == 0) {
            arrivals_.pop_front();
        }
    }
}

bool TypedKeys::takeKeyWithoutText() {
    if (arrivals_.empty() || arrivals_.front().size != 0) {
        return false;
    }
    arrivals_.pop_front();
    return true;
}

bool TypedKeys::takeKey() {
    for (;;) {
        if (takeKeyWithoutText()) {
            return true;
        }
        const Front next = front(keyboard_.now());
        const std::string_view keys = std::string_view(typed_).substr(0, next.length);
        if (const std::size_t length = firstKeyLength(keys, next.settled)) {
            const bool pressed = !isTerminalReport(keys.substr(0, length));
            drop(length);
            if (pressed) {
                return true;
            }
            continue; // what the terminal reports on its own answers no key wait
        }
        if (!awaitMore(next)) {
            return false;
        }
    }
}

std::optional<std::string> TypedKeys::readLine() {
    editor_.place(keyboard_.linePlacement());
    for (;;) {
        while (takeKeyWithoutText()) {
        } // nothing to edit
        const Front next = front(keyboard_.now());
        const std::string_view keys = std::string_view(typed_).substr(0, next.length);
        // Whole keys first; a key cut off at the end is taken as it is only once nothing can join it.
        LineEditor::Step step = editor_.edit(keys, false);
        if (step.consumed == 0 && next.settled && !keys.empty()) {
            step = editor_.edit(keys, true);
        }
        drop(step.consumed);
        if (!step.echo.empty() || step.line) {
            keyboard_.echo(step);
        }
        if (step.line) {
            return std::move(step.line);
        }
        if (step.inputEnded) {
            return std::nullopt;
        }
        if (step.consumed == 0 && !awaitMore(next)) {
            return std::nullopt;
        }
    }
}

} // namespace kestrava
