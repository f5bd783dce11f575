// SDL's audio functions, loaded by the music's own thread: the game starts without SDL and the
// fifty-odd libraries it brings, and loading them never holds up a screen.
#pragma once

#include <SDL.h>

#include <optional>

namespace kestrava {

struct SdlAudioLibrary {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_LogSetOutputFunction) logSetOutputFunction;
    decltype(&SDL_RWFromFP) rwFromFp;
    decltype(&SDL_LoadWAV_RW) loadWavRw;
    decltype(&SDL_FreeWAV) freeWav;
    decltype(&SDL_Init) init;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
    decltype(&SDL_TLSCleanup) tlsCleanup;
};

// Keeps the sound system's error messages off the player's terminal; call before SDL reaches it.
void silenceAlsa();
// SDL, loaded and kept until the process ends; nothing where it is not installed.
std::optional<SdlAudioLibrary> loadSdlAudio();

} // namespace kestrava
