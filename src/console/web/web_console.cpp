// The console in a web page: the screen's text handed to the page with its colour, the page's keys
// and answers handed to the typed keys, and pauses that hand the page back its event loop.
#include "console/pause_schedule.hpp"
#include "console/plain_text.hpp"
#include "console/platform_console.hpp"
#include "console/screen_model.hpp"
#include "console/typed_keys.hpp"
#include "console/web/page.hpp"

#include <cmath>
#include <emscripten.h>

namespace kestrava {
namespace {

constexpr double nanosecondsPerMillisecond = 1e6;

// The page is the keyboard: it holds what is typed while the game does not wait, edits lines in its
// own answer field, and hands over one whole key at a key wait or one whole line at a prompt.
class WebConsole final : public ConsoleBackend, private Keyboard {
  public:
    explicit WebConsole(double pauseScale) : pauses_(pauseScale) {}

    void write(std::string_view text) override {
        screen_.write(text);
        page::write(text, screen_.colour(), screen_.longRowsCut());
    }

    void clearScreen() override {
        screen_.clear();
        page::clear();
    }

    void waitForKey() override {
        pauses_.breakOff();
        write(keyPrompt);
        answer_ = Answer::key;
        keys_.takeKey();
        write("\n");
    }

    void pauseFor(std::uint32_t milliseconds) override {
        // Keys typed meanwhile wait in the page, unshown, until the game reads again.
        if (const Instant end = pauses_.deadlineOf(milliseconds, now())) {
            page::sleepUntil(static_cast<double>(end) / nanosecondsPerMillisecond);
        }
    }

    void setTextColour(ColourAttribute attribute) override { screen_.setColour(attribute); }

    // A page never ends its input: every read is answered by a line from the answer field.
    std::optional<std::string> readInput() override {
        pauses_.breakOff();
        answer_ = Answer::line;
        return keys_.readLine();
    }

    void setWindowTitle(std::string_view title) override { page::setTitle(title); }

    // The page is black on dark yellow from the start.
    void applyWindowColours() override { screen_.setColour(baseColour); }

    void setLongRowsCut(bool cut) override { screen_.setLongRowsCut(cut); }

    void startMusic(std::string_view fileName) override { page::startMusic(fileName); }

    void leaveLastScreen() override { page::end(); }

  private:
    enum class Answer { key, line };

    Instant now() override { return std::llround(emscripten_get_now() * nanosecondsPerMillisecond); }

    // Every arrival is whole, so the typed keys never wait for the rest of one: no deadline applies.
    Typing awaitTyping(Instant /*deadline*/, TypedKeys& keys) override {
        if (answer_ == Answer::key) {
            page::awaitKey();
            keys.arrive({}, now(), true);
        } else {
            keys.arrive(page::readLine() + "\n", now(), true);
        }
        return Typing::came;
    }

    // The page shows the answer after its prompt itself.
    void echo(const LineEditor::Step& step) override { screen_.write(step.echo); }

    PauseSchedule pauses_;
    ScreenModel screen_;
    TypedKeys keys_{*this};
    Answer answer_ = Answer::key;
};

} // namespace

std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale) {
    return std::make_unique<WebConsole>(pauseScale);
}

} // namespace kestrava
