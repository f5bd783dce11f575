// The console in a web page: the screen's text handed to the page with its colour, keys and answers
// taken from the page, and pauses that hand the page back its event loop.
#include "console/pause_schedule.hpp"
#include "console/plain_text.hpp"
#include "console/platform_console.hpp"
#include "console/screen_model.hpp"
#include "console/web/page.hpp"

#include <cmath>
#include <emscripten.h>

namespace kestrava {
namespace {

constexpr double nanosecondsPerMillisecond = 1e6;

class WebConsole final : public ConsoleBackend {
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
        page::awaitKey();
        write("\n");
    }

    void pauseFor(std::uint32_t milliseconds) override {
        const auto now = std::llround(emscripten_get_now() * nanosecondsPerMillisecond);
        // Keys typed meanwhile wait in the page, unshown, until the game reads again.
        if (const std::int64_t end = pauses_.deadlineOf(milliseconds, now)) {
            page::sleepUntil(static_cast<double>(end) / nanosecondsPerMillisecond);
        }
    }

    void setTextColour(ColourAttribute attribute) override { screen_.setColour(attribute); }

    // A page never ends its input: every read is answered by a line from the answer field.
    std::optional<std::string> readInput() override {
        pauses_.breakOff();
        std::string line = page::readLine() + "\n";
        screen_.write(line); // the page shows the answer itself
        return line;
    }

    void setWindowTitle(std::string_view title) override { page::setTitle(title); }

    // The page is black on dark yellow from the start.
    void applyWindowColours() override { screen_.setColour(baseColour); }

    void setLongRowsCut(bool cut) override { screen_.setLongRowsCut(cut); }

    void startMusic(std::string_view fileName) override { page::startMusic(fileName); }

    void leaveLastScreen() override { page::end(); }

  private:
    PauseSchedule pauses_;
    ScreenModel screen_;
};

} // namespace

std::unique_ptr<ConsoleBackend> openPlatformConsole(double pauseScale) {
    return std::make_unique<WebConsole>(pauseScale);
}

} // namespace kestrava
