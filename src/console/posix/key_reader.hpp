// Reading exactly one key press from a terminal in key mode.
#pragma once

namespace kestrava {

// Consumes one key: a single byte, a whole escape sequence (arrows, F-keys) or one UTF-8 letter,
// leaving whatever was typed after it. False once the terminal is gone.
bool readOneKey(int fd);

} // namespace kestrava
