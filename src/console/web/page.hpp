// What the game asks of the web page it plays in: its terminal emulator, its keyboard and its music.
#pragma once

#include <string>
#include <string_view>

namespace kestrava::page {

// The bytes (UTF-8 text and control sequences) go to the terminal emulator at once.
void write(std::string_view bytes);
void setTitle(std::string_view title);
// Moves what was typed since the last call to the end of `typed`.
void takeTyped(std::string& typed);
// Hands the page back its event loop until something is typed (true) or the milliseconds have
// passed (false); a negative count waits for typing alone.
bool awaitTyping(int milliseconds);
// Returns at once: the page plays the music when the browser lets it.
void startMusic(std::string_view fileName);

} // namespace kestrava::page
