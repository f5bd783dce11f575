// The music through the system's sound service, which loops it on its own thread.
#include "console/music_locations.hpp"
#include "platform_kit/music.hpp"
#include "windows/wide_text.hpp"

#include <windows.h>

#include <mmsystem.h>

#include <string>

namespace kestrava {
namespace {

// The folder of the running .exe, with its last separator, as UTF-8; empty if it cannot be told.
std::string executableDirectory() {
    std::wstring path(32768, L'\0'); // the longest path Windows has
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return {};
    }
    path.resize(path.find_last_of(L"\\/", length) + 1);
    return toUtf8(path);
}

} // namespace

void startBackgroundMusic(std::string_view fileName) {
    // Unpacked anywhere, the game keeps its music beside it: its data folder is its own.
    for (const auto& candidate : musicLocations(fileName, executableDirectory(), ".")) {
        const std::wstring path = toWide(candidate);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            // SND_NODEFAULT: a file it cannot play leaves the game silent rather than playing the alert.
            PlaySoundW(path.c_str(), nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME | SND_NODEFAULT);
            return;
        }
    }
}

} // namespace kestrava
