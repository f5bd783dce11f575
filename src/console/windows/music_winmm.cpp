// The music through the system's sound service, which loops it on its own thread.
#include "console/music.hpp"
#include "console/windows/wide_text.hpp"

#include <windows.h>

#include <mmsystem.h>

namespace kestrava {

void startBackgroundMusic(std::string_view fileName) {
    // SND_NODEFAULT: without the file the game is silent rather than playing the system's alert.
    PlaySoundW(toWide(fileName).c_str(), nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME | SND_NODEFAULT);
}

} // namespace kestrava
