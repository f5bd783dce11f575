// The page's side of the game: calls into the glue script, which keeps its functions on Module.page.
#include "web/page.hpp"

#include <emscripten.h>

// The imports live outside any namespace: the glue finds them by their plain names.
// clang-format off
EM_JS(void, writeToPage, (const char* text, std::size_t length, int colour, bool picture), {
    Module.page.write(UTF8ToString(text, length), colour, picture !== 0);
});
EM_JS(void, clearPage, (), {
    Module.page.clear();
});
EM_JS(void, setPageTitle, (const char* title, std::size_t length), {
    Module.page.setTitle(UTF8ToString(title, length));
});
EM_ASYNC_JS(void, awaitPageKey, (), {
    await Module.page.awaitKey();
});
EM_ASYNC_JS(std::size_t, awaitPageLine, (), {
    Module.page.line = await Module.page.readLine();
    return lengthBytesUTF8(Module.page.line);
});
EM_JS(void, takePageLine, (char* line, std::size_t capacity), {
    stringToUTF8(Module.page.line, line, capacity);
});
EM_ASYNC_JS(void, sleepOnPageUntil, (double milliseconds), {
    await Module.page.sleepUntil(milliseconds);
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
    writeToPage(text.data(), text.size(), colour, picture);
}

void clear() {
    clearPage();
}

void setTitle(std::string_view title) {
    setPageTitle(title.data(), title.size());
}

void awaitKey() {
    awaitPageKey();
}

std::string readLine() {
    std::string line(awaitPageLine(), '\0');
    takePageLine(line.data(), line.size() + 1); // the page writes a terminating zero after the letters
    return line;
}

void sleepUntil(double milliseconds) {
    sleepOnPageUntil(milliseconds);
}

void startMusic(std::string_view fileName) {
    startPageMusic(fileName.data(), fileName.size());
}

void end() {
    endOnPage();
}

} // namespace kestrava::page
