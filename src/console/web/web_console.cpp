// The console in a web page: a terminal emulator for the screen, keys kept as typed until the game
// reads them, and pauses that hand the page back its event loop.
#include "console/key_decoder.hpp"
#include "console/line_editor.hpp"
#include "console/pause_schedule.hpp"
#include "console/plain_text.hpp"
#include "console/platform_console.hpp"
#include "console/terminal_sequences.hpp"
#include "console/web/page.hpp"

#include <cmath>
#include <emscripten.h>

namespace kestrava {
namespace {

constexpr std::string_view clearSequence = "\x1b[H\x1b[2J\x1b[3J"; // home, erase view, erase scrollback
constexpr int withoutLimit = -1;

// The page's palette gives the console's eight colours their readable shades.
std::string_view colourSequence(ColourAttribute attribute) {
    return sequences::colourOf(attribute, ColourDepth::eight);
}

std::int64_t monotonicNanoseconds() {
    return std::llround(emscripten_get_now() * 1e6);
}

class WebConsole final : public ConsoleBackend {
  public:
    explicit WebConsole(double pauseScale) : pauses_(pauseScale) { page::write(sequences::hideCursor); }

    void write(std::string_view text) override { page::write(text); }

    void clearScreen() override { page::write(clearSequence); }

    bool waitForKey() override {
        pauses_.breakOff();
        page::write(keyPrompt);
        page::write(sequences::showCursor);
        typedAhead_.erase(0, awaitKey());
        page::write(sequences::hideCursor);
        page::write("\n");
        return true;
    }

    void pauseFor(std::uint32_t milliseconds) override {
        const std::int64_t end = pauses_.deadlineOf(milliseconds, monotonicNanoseconds());
        // Keys typed meanwhile wait in the page, unshown, until the game reads again.
        for (std::int64_t left = end - monotonicNanoseconds(); end != 0 && left > 0;
             left = end - monotonicNanoseconds()) {
            emscripten_sleep(static_cast<unsigned>((left + 999'999) / 1'000'000));
        }
    }

    void setTextColour(ColourAttribute attribute) override { page::write(colourSequence(attribute)); }

    std::optional<std::string> readInput() override {
        pauses_.breakOff();
        page::write(sequences::showCursor);
        bool complete = false;
        for (;;) {
            page::takeTyped(typedAhead_);
            auto step = editor_.edit(typedAhead_, complete);
            typedAhead_.erase(0, step.consumed);
            page::write(step.echo);
            if (step.line || step.inputEnded) {
                page::write(sequences::hideCursor);
                return std::move(step.line);
            }
            complete = !awaitRestOfTyping();
        }
    }

    void setWindowTitle(std::string_view title) override { page::setTitle(title); }

    void applyWindowColours() override {
        page::write(colourSequence(baseColour));
        page::write(clearSequence); // the erase takes the new background, so the whole view turns yellow
    }

    void startMusic(std::string_view fileName) override { page::startMusic(fileName); }

  private:
    // How many bytes of typedAhead_ make its first key, once there is a whole one.
    std::size_t awaitKey() {
        for (bool complete = false;; complete = !awaitRestOfTyping()) {
            page::takeTyped(typedAhead_);
            if (const std::size_t length = firstKeyLength(typedAhead_, complete)) {
                return length;
            }
        }
    }

    // Waits for more typing: for as long as it takes when nothing is pending, or for the rest of a
    // key cut off at the end of what was typed. False when that rest did not come in time.
    bool awaitRestOfTyping() const {
        return page::awaitTyping(typedAhead_.empty() ? withoutLimit : restOfKeyMilliseconds);
    }

    PauseSchedule pauses_;
    std::string typedAhead_;
    LineEditor editor_;
};

} // namespace

std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale) {
    return std::make_unique<WebConsole>(pauseScale);
}

} // namespace kestrava
