// The console in a web page: the screen's text handed to the page with its colour, the page's keys
// and answers handed to the typed keys, and pauses that hand the page back its event loop.
#include "combat/game_random.hpp"
#include "console/console_core.hpp"
#include "console/platform_console.hpp"
#include "console/screen_model.hpp"
#include "web/page.hpp"

#include <cmath>
#include <emscripten.h>

namespace kestrava {
namespace {

constexpr double nanosecondsPerMillisecond = 1e6;

// A page is a screen of its own with a keyboard, and edits the player's lines in its answer field.
constexpr TerminalMode pageMode{
    .escapeSequences = true, .colours = true, .keyWaits = true, .lineEditing = true};

// The page is the keyboard: it holds what is typed while the game does not wait, edits lines in its
// own answer field, and hands over one whole key at a key wait or one whole line at a prompt.
class WebConsole final : public ConsoleCore {
  public:
    explicit WebConsole(double pauseScale) : ConsoleCore(pageMode, pauseScale) {}

    void write(std::string_view text) override {
        screen_.write(text);
        page::write(text, screen_.colour(), screen_.longRowsCut());
    }

    void setTextColour(ColourAttribute attribute) override { screen_.setColour(attribute); }

    void setWindowTitle(std::string_view title) override { page::setTitle(title); }

    // The page is black on dark yellow from the start.
    void applyWindowColours() override { screen_.setColour(baseColour); }

    void setLongRowsCut(bool cut) override { screen_.setLongRowsCut(cut); }

    void offerChoices(std::int32_t first, std::int32_t last) override { page::offerChoices(first, last); }

    void startMusic(std::string_view fileName) override { page::startMusic(fileName); }

    void leaveLastScreen() override { page::end(); }

  private:
    void clearWindow() override {
        screen_.clear();
        page::clear();
    }

    // Keys typed meanwhile wait in the page, unshown, until the game reads again.
    bool sleepUntil(Instant deadline) override {
        const bool skipped = page::sleepUntil(static_cast<double>(deadline) / nanosecondsPerMillisecond);
        return skipped || now() >= deadline;
    }

    // Never asked: the page's lines are always edited.
    std::size_t readWhole(char* /*buffer*/, std::size_t /*size*/) override { return 0; }

    void keyWait(bool begins) override { answer_ = begins ? Answer::key : Answer::line; }

    Instant now() override { return std::llround(emscripten_get_now() * nanosecondsPerMillisecond); }

    // Every arrival is whole, so the typed keys never wait for the rest of one: no deadline applies.
    // A page never ends its input.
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

    enum class Answer { key, line };

    ScreenModel screen_;
    Answer answer_ = Answer::line;
    // The game's seeds come from the page's clock, which records them for bringing the game back.
    ScopedGameClock calendar_{page::calendarSeconds};
};

} // namespace

std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale) {
    return std::make_unique<WebConsole>(pauseScale);
}

} // namespace kestrava
