// Ctrl-C and Ctrl-\ where the keyboard's terminal is not the game's controlling terminal (`setsid -w
// kestrava`): the terminal sends their signals to the shell's job, so the game takes them from the keys.
#pragma once

#include <string_view>

namespace kestrava::signal_keys {

// True where standard input is a terminal that is not the game's controlling terminal; the game then
// keeps the keys that send signals (`stty intr` and `quit`) as they are set now.
bool takenByTheGame();
// Where the game takes them: the signal of the first such key among `typed`, raised as the terminal
// would have.
void raiseTyped(std::string_view typed);

} // namespace kestrava::signal_keys
