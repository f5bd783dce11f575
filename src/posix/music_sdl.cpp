// The music backend on SDL2's audio: the wave file is loaded and looped on threads of its own.
#include "platform_kit/music.hpp"

#include "console/track_format.hpp"
#include "posix/sdl_audio_library.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kestrava {
namespace {

// Frames per callback: a fifth of a second at 22 kHz, so the audio thread wakes rarely.
constexpr Uint16 framesPerCallback = 4096;

// The track in the file's own format and how far playback has got. Trivially destructible and
// never freed: the device plays until the process ends, and nothing at exit waits for it.
struct LoopingTrack {
    const Uint8* bytes = nullptr;
    std::size_t length = 0; // whole frames only
    std::size_t position = 0;
};

LoopingTrack playing;

using WaveData = std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)>;

// On SDL's audio thread: the last frame of the track is followed by the first, with no gap.
void fillFromTrack(void* userData, Uint8* stream, int byteCount) {
    auto& track = *static_cast<LoopingTrack*>(userData);
    auto wanted = static_cast<std::size_t>(byteCount);
    while (wanted > 0) {
        const std::size_t piece = std::min(wanted, track.length - track.position);
        std::memcpy(stream, track.bytes + track.position, piece);
        stream += piece;
        wanted -= piece;
        track.position = (track.position + piece) % track.length;
    }
}

// The most of a music file that is loaded: over six minutes of CD-quality stereo. A longer file is
// refused whole and the game is silent, so a huge file never fills the player's memory.
constexpr off_t longestTrackBytes = off_t{64} << 20;

using TrackFile = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// The music file, open for SDL, if it is a regular file within the limit. Opened without waiting, so a
// named pipe in its place cannot hold the music up.
TrackFile openTrack(const std::string& fileName) {
    TrackFile none(nullptr, std::fclose);
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return none;
    }
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size > longestTrackBytes) {
        ::close(fd);
        return none;
    }
    TrackFile track(::fdopen(fd, "rb"), std::fclose);
    if (!track) {
        ::close(fd);
    }
    return track;
}

void ignoreSdlLog(void*, int, SDL_LogPriority, const char*) {}

// Nothing about sound may reach the player's terminal, and the game's own signal handling stays in force.
void keepQuiet(const SdlAudioLibrary& sdl) {
    sdl.logSetOutputFunction(ignoreSdlLog, nullptr);
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.setHint(SDL_HINT_WAVE_TRUNCATION, "strict"); // a cut-off file is refused, not played with a click
}

void startPlaying(const SdlAudioLibrary& sdl, TrackFile track) {
    SDL_RWops* const source = sdl.rwFromFp(track.get(), SDL_TRUE);
    if (source == nullptr) {
        return;
    }
    track.release(); // SDL closes it once the track is loaded
    SDL_AudioSpec fileFormat{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (sdl.loadWavRw(source, 1, &fileFormat, &bytes, &length) == nullptr) {
        return;
    }
    WaveData wave(bytes, sdl.freeWav);
    const auto frameSize =
        static_cast<Uint32>(SDL_AUDIO_BITSIZE(fileFormat.format) / 8 * fileFormat.channels);
    if (frameSize == 0 || length < frameSize ||
        !isPlayableTrackFormat(fileFormat.freq, fileFormat.channels) || sdl.init(SDL_INIT_AUDIO) != 0) {
        return;
    }
    fileFormat.samples = framesPerCallback;
    fileFormat.callback = fillFromTrack;
    fileFormat.userdata = &playing;
    // No changes allowed: the callback always gets the file's format; SDL converts if the device needs it.
    const SDL_AudioDeviceID device = sdl.openAudioDevice(nullptr, 0, &fileFormat, nullptr, 0);
    if (device == 0) {
        return;
    }
    playing = {wave.release(), length - length % frameSize, 0};
    sdl.pauseAudioDevice(device, 0); // the callback starts only now, so it sees the track above
}

void playInLoop(const std::string& fileName) {
    TrackFile track = openTrack(fileName);
    if (!track) {
        return; // no music to play: SDL is not even loaded
    }
    silenceAlsa();
    const auto sdl = loadSdlAudio();
    if (!sdl) {
        return;
    }
    keepQuiet(*sdl);
    startPlaying(*sdl, std::move(track));
    sdl->tlsCleanup(); // SDL keeps its error messages per thread, and this one ends here
}

} // namespace

void startBackgroundMusic(std::string_view fileName) {
    // Signals keep going to the game's thread: the worker blocks them, and so do SDL's threads it starts.
    sigset_t allSignals;
    sigset_t gameSignals;
    sigfillset(&allSignals);
    pthread_sigmask(SIG_SETMASK, &allSignals, &gameSignals);
    try {
        std::thread worker(playInLoop, std::string(fileName));
        pthread_setname_np(worker.native_handle(), "kestrava-music"); // named at once, for a look at it
        worker.detach(); // never joined: at exit it ends with the process, wherever it has got to
    } catch (const std::system_error&) {
        // No thread to spare: the game goes on without music.
    }
    pthread_sigmask(SIG_SETMASK, &gameSignals, nullptr);
}

} // namespace kestrava
