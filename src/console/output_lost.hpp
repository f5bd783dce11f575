// The game's text could not be written (a full disk, /dev/full, a failing device): the game ends, as
// nobody sees it any more.
#pragma once

namespace kestrava {

// Exit status when the game's text could not be written.
inline constexpr int outputLostStatus = 74;

// Thrown by a console whose output failed; `error` is the system's error number.
struct OutputLost {
    int error;
};

} // namespace kestrava
