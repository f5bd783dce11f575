// Keys the player typed, kept from their arrival until a key wait or a prompt takes them: cut into whole
// keys by how and when they arrived, and edited into lines by the game's line editor. Every edition's key
// waits and prompts go through here, so the rule of how long to wait for typing lives in one place; the
// console core hands it what each of the platform's waits brought.
//
// What each platform's waits bring:
// - a terminal (POSIX): each read of the keyboard is one arrival, stamped with the time of the read; the
//   rest of an escape sequence or of a UTF-8 letter may come in a later read, and the keys wait for it
//   until restOfKeyMilliseconds after the key's first byte arrived (a terminal's string while its bytes
//   keep coming, see restOfStringMilliseconds). Bytes read while the game pauses are
//   handed in as they come, so their arrival times stay apart.
// - a console of key events (Windows): one arrival per key press, marked as a whole key: nothing typed
//   later joins it. A press without text (an arrow, F1) arrives as no bytes and still answers a key wait.
// - a page (web): what the page collected since the last wait, stamped when the game takes it.
#pragma once

#include "console/clock.hpp"
#include "console/line_editor.hpp"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

class TypedKeys;

// What the typed keys wait on: in the game, the console core with its platform's clock and wait and its
// echo of typed lines; in tests, a script.
class Keyboard {
  public:
    enum class Typing {
        came, // some typing arrived (handed to keys.arrive())
        none, // the deadline passed with none
        gone, // the keyboard is gone: input has ended, or the terminal was closed
    };

    virtual ~Keyboard() = default;
    // Now, on the clock the arrivals are stamped with.
    virtual Instant now() = 0;
    // Waits until `deadline` at the latest (noDeadline: as long as it takes) for more typing, hands what
    // comes to keys.arrive(), and says whether some came. Never returns `none` before the deadline. May
    // keep the screen whole meanwhile: a repaint draws keys.redrawLine() after the prompt. Called no more
    // once it has said `gone`.
    virtual Typing awaitTyping(Instant deadline, TypedKeys& keys) = 0;
    // Shows one edit of the line being typed: step.echo, then, where step.line is set, the line is
    // finished and stays on the screen as step.shownLine.
    virtual void echo(const LineEditor::Step& step) = 0;
    // Where the next line starts on the screen: the window's width and the column the prompt left the
    // cursor in. Not known by default: the echo then takes rows as never wrapping.
    virtual LineEditor::Placement linePlacement() { return {}; }
};

class TypedKeys {
  public:
    // `lineMode`: what the keys of a typed line mean besides the common ones.
    explicit TypedKeys(Keyboard& keyboard, LineEditor::Mode lineMode = {})
        : keyboard_(keyboard), editor_(lineMode) {}

    // Typing that arrived at `at`, in arrival order. wholeKey: nothing that arrives later joins these
    // bytes into one key (a key event's text); with no bytes, a key without text.
    void arrive(std::string_view bytes, Instant at, bool wholeKey = false);

    // Takes one whole key press from the front of what was typed, waiting for it as long as it takes: an
    // escape sequence or a UTF-8 letter cut off at the end of the typing waits for its rest until
    // restOfKeyMilliseconds after its first byte arrived (a terminal's string without its end, until
    // restOfStringMilliseconds after its latest byte, or once it is longestStringBytes long:
    // what arrived by then is the whole of it). The terminal's own reports on the way are dropped.
    // False once the keyboard is gone and nothing typed is left.
    bool takeKey();
    // The next line the player types, edited with the keys as they come and echoed through the
    // keyboard: with "\n" after Enter, without it after Ctrl-D on a non-empty line. Nothing once input
    // has ended (Ctrl-D on an empty line, or the keyboard gone). What was typed after the line stays
    // typed ahead for the next key wait or prompt.
    std::optional<std::string> readLine();

    // The line typed so far at the prompt now waiting; empty between prompts.
    const std::string& lineTyped() const { return editor_.pending(); }
    // For a repaint, once the screen has been drawn afresh up to the prompt: the bytes that draw the line
    // typed so far after it, placed where keyboard.linePlacement() says it starts now.
    std::string redrawLine() {
        editor_.place(keyboard_.linePlacement());
        return editor_.shownLine();
    }

  private:
    struct Arrival {
        std::size_t size; // bytes of it not yet taken
        Instant at;
        bool endsKey;
    };
    // The bytes at the front that may still make one key with the first of them: those that arrived
    // within restOfKeyMilliseconds of it.
    struct Front {
        std::size_t length;
        bool settled;    // no more typing can join the key: a later arrival is past its time, or that
                         // time is over, or the keyboard is gone
        Instant restDue; // when the rest of a key begun by the first byte is due (of a string: its next byte)
    };

    Front front(Instant now) const;
    // The waiting rule: with nothing typed, as long as it takes; with a key begun, until its rest is
    // due. False once the keyboard is gone and nothing typed is left.
    bool awaitMore(const Front& front);
    void drop(std::size_t bytes);
    // Takes a key without text from the front; false if none is there.
    bool takeKeyWithoutText();

    Keyboard& keyboard_;
    std::string typed_;
    std::deque<Arrival> arrivals_; // of the bytes in typed_, oldest first, plus keys without text
    bool keyboardGone_ = false;
    LineEditor editor_;
};

} // namespace kestrava
