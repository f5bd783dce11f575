// The page's side of the game: calls into the glue script, which keeps its functions on Module.page.
#include "console/web/page.hpp"

#include <array>
#include <emscripten.h>

// The imports live outside any namespace: the glue finds them by their plain names.
// clang-format off
EM_JS(void, writeToPage, (const char* bytes, std::size_t length), {
    Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, setPageTitle, (const char* title, std::size_t length), {
    Module.page.setTitle(UTF8ToString(title, length));
});
EM_JS(std::size_t, takeTypedInto, (char* buffer, std::size_t capacity), {
    const typed = Module.page.takeTyped(capacity);
    HEAPU8.set(typed, buffer);
    return typed.length;
});
EM_ASYNC_JS(int, awaitPageTyping, (int milliseconds), {
    return await Module.page.awaitTyping(milliseconds) ? 1 : 0;
});
EM_JS(void, startPageMusic, (const char* fileName, std::size_t length), {
    Module.page.startMusic(UTF8ToString(fileName, length));
});
// clang-format on

namespace kestrava::page {

void write(std::string_view bytes) {
    writeToPage(bytes.data(), bytes.size());
}

void setTitle(std::string_view title) {
    setPageTitle(title.data(), title.size());
}

void takeTyped(std::string& typed) {
    std::array<char, 256> buffer{};
    while (const std::size_t count = takeTypedInto(buffer.data(), buffer.size())) {
        typed.append(buffer.data(), count);
    }
}

bool awaitTyping(int milliseconds) {
    return awaitPageTyping(milliseconds) != 0;
}

void startMusic(std::string_view fileName) {
    startPageMusic(fileName.data(), fileName.size());
}

} // namespace kestrava::page
