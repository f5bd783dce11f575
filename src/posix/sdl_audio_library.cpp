// Loading SDL and ALSA at run time, by their stable library names.
#include "posix/sdl_audio_library.hpp"

#include <alsa/error.h>
#include <dlfcn.h>

namespace kestrava {
namespace {

template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void silenceAlsa() {
    // The same library SDL opens later, so the handler is the one its ALSA calls will meet.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
    if (alsa != nullptr && resolve(alsa, "snd_lib_error_set_handler", setErrorHandler)) {
        setErrorHandler(ignoreAlsaError);
    }
}

std::optional<SdlAudioLibrary> loadSdlAudio() {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (sdl == nullptr) {
        return std::nullopt;
    }
    SdlAudioLibrary library{};
    const bool complete =
        resolve(sdl, "SDL_SetHint", library.setHint) &&
        resolve(sdl, "SDL_LogSetOutputFunction", library.logSetOutputFunction) &&
        resolve(sdl, "SDL_RWFromFP", library.rwFromFp) && resolve(sdl, "SDL_LoadWAV_RW", library.loadWavRw) &&
        resolve(sdl, "SDL_FreeWAV", library.freeWav) && resolve(sdl, "SDL_Init", library.init) &&
        resolve(sdl, "SDL_OpenAudioDevice", library.openAudioDevice) &&
        resolve(sdl, "SDL_PauseAudioDevice", library.pauseAudioDevice) &&
        resolve(sdl, "SDL_TLSCleanup", library.tlsCleanup);
    if (!complete) {
        return std::nullopt;
    }
    return library;
}

} // namespace kestrava
