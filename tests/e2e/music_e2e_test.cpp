// The background music as the player meets it: looped frame for frame, never a word about sound on the
// terminal whatever goes wrong with it, and no hold on the game's signals or on its end.
#include "soundtrack/wave_bytes.hpp"
#include "support/game_process.hpp"
#include "support/game_screens.hpp"
#include "support/temporary_directory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrava::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t waveHeaderSize = 44;
constexpr std::size_t testFrames = 1000; // does not divide the device's buffer: loop points fall inside one
constexpr std::size_t frameSize = 4;     // 16-bit stereo

// A short stereo track whose every frame differs from the others and from silence.
std::string testTrack() {
    std::vector<std::int16_t> samples;
    for (std::size_t frame = 0; frame < testFrames; ++frame) {
        const auto value = static_cast<std::int16_t>(frame + 1);
        samples.push_back(value);
        samples.push_back(static_cast<std::int16_t>(-3 * value));
    }
    return soundtrack::waveBytes(11025, 2, samples);
}

// A 128 KiB track whose header claims `rate` frames a second, `channels` of `bitsPerSample`, as
// integers (format 1) or floating point (format 3).
std::string claimingTrack(std::uint32_t rate, std::uint16_t channels, std::uint16_t format,
                          std::uint16_t bitsPerSample) {
    std::string track = soundtrack::waveBytes(11025, 2, std::vector<std::int16_t>(65536, 1000));
    const auto put = [&track](std::size_t at, std::uint32_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i) {
            track[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
        }
    };
    const auto frameBytes = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    put(20, format, 2);
    put(22, channels, 2);
    put(24, rate, 4);
    put(28, rate * frameBytes, 4);
    put(32, frameBytes, 2);
    put(34, bitsPerSample, 2);
    return track;
}

std::string randomBytes(std::size_t count) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245U + 12345U;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

// What the device played once the music began: SDL plays silence until playback starts, and the
// capture may end inside a frame. Read up to the size it has now: it may grow faster than a slow
// build reads it to its end.
std::string musicPlayed(const fs::path& capture) {
    std::error_code missing;
    const auto size = fs::file_size(capture, missing);
    if (missing) {
        return {};
    }
    std::string played(size, '\0');
    std::ifstream(capture, std::ios::binary).read(played.data(), static_cast<std::streamsize>(played.size()));
    played.resize(played.size() - played.size() % frameSize);
    const std::size_t firstSound = std::min(played.find_first_not_of('\0'), played.size());
    return played.substr(firstSound - firstSound % frameSize);
}

// With SDL's disk driver, what the device would play goes into a file, a buffer every 5 ms.
std::vector<std::string> soundEnvironment(const fs::path& capture,
                                          const std::optional<std::string>& driver = "disk",
                                          std::vector<std::string> extra = {}) {
    extra.push_back("SDL_DISKAUDIOFILE=" + capture.string());
    extra.push_back("SDL_DISKAUDIODELAY=5");
    if (driver) {
        extra.push_back("SDL_AUDIODRIVER=" + *driver);
    }
    return gameEnvironment(extra);
}

// True once the music's start-up thread has finished, whether it got the music going or gave up.
bool musicStartUpOver(pid_t game, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        bool running = false;
        std::error_code gone;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(game) + "/task", gone)) {
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            running = running || name == "kestrava-music";
        }
        if (!running) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
}

bool waitForMusic(const fs::path& capture, std::size_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (musicPlayed(capture).size() < bytes) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The most resident memory the game has used so far, in KiB.
std::size_t peakResidentKib(pid_t game) {
    std::ifstream status("/proc/" + std::to_string(game) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stoul(line.substr(line.find_first_of("0123456789")));
        }
    }
    return 0;
}

struct Outcome {
    std::string terminal; // everything the player's terminal showed, standard error included
    PipedRun piped;       // the same game on pipes, ended by its input before the music has had time
};

// Plays to the class prompt, lets the music's start-up finish, then ends the input.
Outcome playWith(const TemporaryDirectory& directory, const std::vector<std::string>& environment) {
    Outcome outcome;
    TerminalSession game({environment, directory.path()});
    playToClassPrompt(game);
    EXPECT_TRUE(musicStartUpOver(game.gamePid(), 5s)) << "the music's start-up is still going after 5 s";
    game.type("\x04");
    const auto exit = game.waitForExit();
    EXPECT_TRUE(exit && exit->exited && exit->status == 0);
    outcome.terminal = game.output();
    outcome.piped = runPiped("", environment, directory.path());
    return outcome;
}

TEST(MusicSilence, NothingAboutSoundReachesThePlayerWhateverHappensToTheMusic) {
    const TemporaryDirectory empty;
    const Outcome withoutMusic = playWith(empty, gameEnvironment());
    ASSERT_NE(withoutMusic.terminal.find(classPrompt), std::string::npos);
    ASSERT_NE(withoutMusic.piped.output.find(classPrompt), std::string::npos);

    std::string truncated = testTrack();
    truncated.resize(waveHeaderSize + testFrames * frameSize / 2 + 1);
    std::string noFrames = testTrack();
    noFrames.resize(waveHeaderSize);
    noFrames.replace(40, 4, std::string(4, '\0')); // a data chunk that says it is empty

    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::optional<std::string> driver; // SDL_AUDIODRIVER; unset means the machine's default
        bool plays;                        // whether the disk driver may capture anything
    };
    const std::vector<Case> cases = {
        {"no file here: the soundtrack beside the game plays", std::nullopt, "disk", true},
        {"empty file", "", "disk", false},
        {"truncated file", truncated, "disk", false},
        {"random bytes", randomBytes(4096), "disk", false},
        {"a file without frames", noFrames, "disk", false},
        {"a track claiming 1 Hz", claimingTrack(1, 2, 1, 16), "disk", false},
        {"a track claiming 1 Hz in 8 channels of floating point", claimingTrack(1, 8, 3, 32), "disk", false},
        {"a track claiming 4 GHz", claimingTrack(4'000'000'000U, 2, 1, 16), "disk", false},
        {"a track of 64 channels", claimingTrack(44100, 64, 1, 16), "disk", false},
        {"8 channels of floating point at 48 kHz", claimingTrack(48000, 8, 3, 32), "disk", true},
        {"a driver that does not exist", testTrack(), "no-such-driver", false},
        {"the default driver, here without a sound card", testTrack(), std::nullopt, false},
        {"a device that plays", testTrack(), "disk", true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const TemporaryDirectory directory;
        if (testCase.file) {
            directory.writeFile("muzyka.wav", *testCase.file);
        }
        const fs::path capture = directory.path() / "captured.raw";
        const Outcome outcome = playWith(directory, soundEnvironment(capture, testCase.driver));
        EXPECT_EQ(outcome.terminal, withoutMusic.terminal);
        EXPECT_EQ(outcome.piped.errors, "");
        EXPECT_EQ(outcome.piped.output, withoutMusic.piped.output);
        EXPECT_TRUE(outcome.piped.exit.exited && outcome.piped.exit.status == 0);
        EXPECT_EQ(fs::exists(capture), testCase.plays && KESTRAVA_MUSIC_BUILT);
    }
}

class MusicPlaying : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!KESTRAVA_MUSIC_BUILT) {
            GTEST_SKIP() << "built without music";
        }
        directory_.writeFile("muzyka.wav", testTrack());
    }

    // Passes the first key wait, where the music starts, and waits until `bytes` of it have been played.
    void startMusic(TerminalSession& game, std::size_t bytes) {
        ASSERT_TRUE(game.expect(keyPrompt));
        game.type(" ");
        ASSERT_TRUE(game.expect(keyPrompt)) << "the title banner's key wait";
        ASSERT_TRUE(waitForMusic(capture(), bytes)) << "no music played";
    }

    fs::path capture() const { return directory_.path() / "captured.raw"; }
    std::vector<std::string> environment() const { return soundEnvironment(capture()); }
    const TemporaryDirectory& directory() const { return directory_; }

  private:
    TemporaryDirectory directory_;
};

TEST_F(MusicPlaying, TheLastFrameIsFollowedByTheFirst) {
    constexpr std::size_t trackBytes = testFrames * frameSize;
    constexpr std::size_t loops = 12;
    TerminalSession game({environment(), directory().path()});
    startMusic(game, loops * trackBytes);
    game.sendSignal(SIGTERM);
    ASSERT_TRUE(game.waitForExit());

    const std::string track = testTrack().substr(waveHeaderSize);
    const std::string played = musicPlayed(capture());
    ASSERT_GE(played.size(), loops * trackBytes);
    for (std::size_t at = 0; at < played.size(); at += frameSize) {
        const std::size_t frame = at / frameSize;
        ASSERT_EQ(played.compare(at, frameSize, track, (frame % testFrames) * frameSize, frameSize), 0)
            << "frame " << frame % testFrames << " of loop " << frame / testFrames;
    }
}

TEST_F(MusicPlaying, CtrlCAndTerminationStillEndTheGameAndGiveTheTerminalBack) {
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        fs::remove(capture());
        TerminalSession game({environment(), directory().path()});
        startMusic(game, 1);
        game.sendSignal(signalNumber);
        const auto exit = game.waitForExit(1s);
        ASSERT_TRUE(exit) << "still running a second after the signal";
        EXPECT_EQ(exit->signal, signalNumber);
        EXPECT_TRUE(game.modes().c_lflag & ICANON) << "line editing left off";
        EXPECT_TRUE(game.output().ends_with(resetColours)) << "colours not reset at the end";
    }
}

TEST_F(MusicPlaying, EndOfInputEndsTheGameAtOnce) {
    TerminalSession game({environment(), directory().path()});
    playToClassPrompt(game);
    ASSERT_TRUE(waitForMusic(capture(), 1)) << "no music played";
    game.type("\x04");
    const auto exit = game.waitForExit(1s);
    ASSERT_TRUE(exit) << "still running a second after input ended";
    EXPECT_TRUE(exit->exited && exit->status == 0);
}

// Started with a standard descriptor closed (`kestrava <&-`), the game fills the gap before the music
// opens its files: no file's bytes are ever read as the player's answers, and no file is written over.
TEST_F(MusicPlaying, AClosedStandardDescriptorNeverBecomesAFile) {
    for (const int closed : {STDIN_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(closed);
        fs::remove(capture());
        // At its real pace the game is still in the intro, with the music's files all open, when looked at.
        TerminalSession::Options options{soundEnvironment(capture(), "disk", {"KESTRAVA_PAUSE_SCALE=1"}),
                                         directory().path()};
        options.closedDescriptor = closed;
        TerminalSession game(options);
        for (int keyWait = 0; keyWait < 2 && closed != STDIN_FILENO; ++keyWait) {
            ASSERT_TRUE(game.expect(keyPrompt));
            game.type(" ");
        }
        ASSERT_TRUE(game.expect("Witaj Samuraju!"));
        ASSERT_TRUE(waitForMusic(capture(), 1)) << "no music played";
        std::error_code gone;
        const auto path = "/proc/" + std::to_string(game.gamePid()) + "/fd/" + std::to_string(closed);
        EXPECT_EQ(fs::read_symlink(path, gone), "/dev/null") << gone.message();
        game.sendSignal(SIGTERM);
        ASSERT_TRUE(game.waitForExit());
    }

    // Without pauses, the class prompt meets the end of input at once, and nothing is chosen.
    TerminalSession::Options options{environment(), directory().path()};
    options.closedDescriptor = STDIN_FILENO;
    TerminalSession game(options);
    ASSERT_TRUE(game.expect(classPrompt));
    const auto exit = game.waitForExit();
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->exited && exit->status == 0);
    EXPECT_EQ(game.unmatchedOutput(), "\r\n" + std::string(givenBackForGood))
        << "an answer came from somewhere";
}

// A track too long to hold (a valid header and a 2 GiB body, sparse on disk) or a file that is no file
// is refused: the game stays silent, its memory stays its own and the music never holds anything up.
TEST_F(MusicPlaying, AHugeFileOrOneThatIsNoFileIsRefused) {
    constexpr std::size_t loadedAtMostKib = 64 * 1024;
    const auto peakAtClassPrompt = [](const TemporaryDirectory& directory, const fs::path& capture) {
        TerminalSession game({soundEnvironment(capture), directory.path()});
        playToClassPrompt(game);
        EXPECT_TRUE(musicStartUpOver(game.gamePid(), 20s)) << "the music's start-up is still going";
        const std::size_t peak = peakResidentKib(game.gamePid());
        game.type("\x04");
        EXPECT_TRUE(game.waitForExit());
        return peak;
    };
    const std::size_t playingPeak = peakAtClassPrompt(directory(), capture());
    ASSERT_TRUE(fs::exists(capture())) << "the ordinary track did not play";

    const TemporaryDirectory hostile;
    const fs::path music = hostile.path() / "muzyka.wav";
    const fs::path hostileCapture = hostile.path() / "captured.raw";
    constexpr std::uint32_t hugeBody = std::uint32_t{1} << 31;
    std::string header = testTrack().substr(0, waveHeaderSize);
    for (const auto& [at, value] : {std::pair{4, hugeBody + 36}, std::pair{40, hugeBody}}) {
        for (int i = 0; i < 4; ++i) {
            header[static_cast<std::size_t>(at + i)] = static_cast<char>(value >> (8 * i));
        }
    }
    hostile.writeFile("muzyka.wav", header);
    fs::resize_file(music, waveHeaderSize + hugeBody);
    const std::size_t hugePeak = peakAtClassPrompt(hostile, hostileCapture);
    std::cout << "peak resident memory: " << hugePeak << " KiB with a 2 GiB track, " << playingPeak
              << " KiB playing an ordinary one\n";
    EXPECT_LT(hugePeak, playingPeak + loadedAtMostKib);
    EXPECT_FALSE(fs::exists(hostileCapture)) << "the huge track played";

    fs::remove(music);
    fs::remove(hostileCapture);
    ASSERT_EQ(mkfifo(music.c_str(), 0600), 0);
    peakAtClassPrompt(hostile, hostileCapture);
    EXPECT_FALSE(fs::exists(hostileCapture)) << "a named pipe played";
}

} // namespace
} // namespace kestrava::e2e
