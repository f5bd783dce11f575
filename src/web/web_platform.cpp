// The web edition's platform: the screen's text handed to the page with its colour, the page's keys and
// answers handed to the core, and pauses that hand the page back its event loop.
#include "console/platform.hpp"
#include "web/page.hpp"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

namespace kestrava {
namespace {

// The page is the keyboard: it holds what is typed while the game does not wait, edits lines in its
// own answer field, and hands over one whole key at a key wait or one whole line at a prompt.
class WebPlatform final : public Platform {
  public:
    // A page is a screen of its own whose keys come as whole events; it shows the answers typed in its
    // field itself.
    Surroundings surroundings() override {
        return {.outputIsScreen = true, .inputIsKeyboard = true, .keyEvents = true, .showsTypedLines = true};
    }

    void write(std::string_view bytes, ColourAttribute colour, bool rowsCut) override {
        page::write(bytes, colour, rowsCut);
    }

    void clear() override { page::clear(); }

    void setTitle(std::string_view title) override { page::setTitle(title); }

    void offerChoices(std::int32_t first, std::int32_t last) override { page::offerChoices(first, last); }

    void startMusic(std::string_view fileName) override { page::startMusic(fileName); }

    void leaveLastScreen(std::string_view /*farewell*/) override { page::end(); }

    // The page's monotonic clock, moved on by every pause skipped while a game is brought back, so the
    // pauses after them keep their lengths.
    Instant now() override { return pageNow() + skipped_; }

    // Keys typed meanwhile wait in the page, unshown, until the game reads again.
    Woken sleepUntil(Instant deadline) override {
        if (page::skipsPause()) {
            skipped_ += std::max<Instant>(deadline - now(), 0);
            return {Woken::Why::deadline};
        }
        page::sleepUntil(static_cast<double>(deadline - skipped_) /
                         static_cast<double>(nanosecondsPerMillisecond));
        return {now() >= deadline ? Woken::Why::deadline : Woken::Why::early};
    }

    // Every arrival is whole, so the core never waits for the rest of one: no deadline applies. A page
    // never ends its input.
    Woken awaitTyping(Instant /*deadline*/, Awaited awaited) override {
        if (awaited.key) {
            page::awaitKey();
            return {Woken::Why::typing, {}, now(), true};
        }
        std::string line = page::readLine() + "\n";
        return {Woken::Why::typing, std::move(line), now(), true};
    }

    // Never asked: the page's lines are always edited.
    std::size_t readWhole(char* /*buffer*/, std::size_t /*size*/) override { return 0; }

  private:
    static Instant pageNow() {
        return std::llround(emscripten_get_now() * static_cast<double>(nanosecondsPerMillisecond));
    }

    Instant skipped_ = 0;
};

} // namespace

std::unique_ptr<Platform> openPlatform() {
    return std::make_unique<WebPlatform>();
}

// The game's seeds come from the page's clock, which records them for bringing the game back.
std::time_t calendarSeconds() {
    return page::calendarSeconds();
}

} // namespace kestrava
