// The page's side of the game: calls into the glue script, which keeps its functions on Module.page.
#include "web/page.hpp"

#include <emscripten.h>

namespace {

// The page's names of the game's colours; the base colour has none.
const char* colourName(kestrava::ColourAttribute colour) {
    switch (colour) {
    case kestrava::heroHitColour:
        return "hit";
    case kestrava::heroHurtColour:
        return "hurt";
    default:
        return "";
    }
}

} // namespace

// The imports live outside any namespace: the glue finds them by their plain names.
// clang-format off
EM_JS(void, writeToPage, (const char* text, std::size_t length, const char* colour, bool picture), {
    Module.page.write(UTF8ToString(text, length), UTF8ToString(colour), picture !== 0);
});
EM_JS(void, clearPage, (), {
    Module.page.clear();
});
EM_JS(void, setPageTitle, (const char* title, std::size_t length), {
    Module.page.setTitle(UTF8ToString(title, length));
});
EM_JS(bool, pageSkipsPause, (), {
    return Module.page.skipsPause();
});
EM_ASYNC_JS(void, awaitPageKey, (), {
    await Module.page.awaitKey();
});
EM_JS(bool, takeRecordedKey, (), {
    return Module.page.takeRecordedAnswer("key");
});
EM_ASYNC_JS(std::size_t, awaitPageLine, (), {
    Module.page.line = await Module.page.readLine();
    return lengthBytesUTF8(Module.page.line);
});
EM_JS(int, takeRecordedLine, (), {
    Module.page.line = Module.page.takeRecordedAnswer("line");
    return Module.page.line === null ? -1 : lengthBytesUTF8(Module.page.line);
});
EM_JS(void, takePageLine, (char* line, std::size_t capacity), {
    stringToUTF8(Module.page.line, line, capacity);
});
EM_ASYNC_JS(void, sleepOnPageUntil, (double milliseconds), {
    await Module.page.sleepUntil(milliseconds);
});
EM_JS(void, offerPageChoices, (std::int32_t first, std::int32_t last), {
    Module.page.offerChoices(first, last);
});
EM_JS(double, pageCalendarSeconds, (), {
    return Module.page.calendarSeconds();
});
EM_JS(void, startPageMusic, (const char* fileName, std::size_t length), {
    Module.page.startMusic(UTF8ToString(fileName, length));
});
EM_JS(void, endOnPage, (), {
    Module.page.end();
});
// clang-format on

namespace kestrava::page {

void write(std::string_view text, ColourAttribute colour, bool picture) {
    writeToPage(text.data(), text.size(), colourName(colour), picture);
}

void clear() {
    clearPage();
}

void setTitle(std::string_view title) {
    setPageTitle(title.data(), title.size());
}

// A recorded answer is taken without handing back the event loop: a game comes back in one go.
void awaitKey() {
    if (!takeRecordedKey()) {
        awaitPageKey();
    }
}

std::string readLine() {
    const int recorded = takeRecordedLine();
    std::string line(recorded >= 0 ? static_cast<std::size_t>(recorded) : awaitPageLine(), '\0');
    takePageLine(line.data(), line.size() + 1); // the page writes a terminating zero after the letters
    return line;
}

bool skipsPause() {
    return pageSkipsPause();
}

void sleepUntil(double milliseconds) {
    sleepOnPageUntil(milliseconds);
}

void offerChoices(std::int32_t first, std::int32_t last) {
    offerPageChoices(first, last);
}

std::time_t calendarSeconds() {
    return static_cast<std::time_t>(pageCalendarSeconds());
}

void startMusic(std::string_view fileName) {
    startPageMusic(fileName.data(), fileName.size());
}

void end() {
    endOnPage();
}

} // namespace kestrava::page
