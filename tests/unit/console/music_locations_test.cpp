// Where the game looks for its music, wherever it is installed and started.
#include "console/music_locations.hpp"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

TEST(MusicLocations, WorkingDirectoryThenDataFolderThenBesideTheGame) {
    const struct {
        const char* executableDirectory;
        const char* dataFromExecutable;
        std::vector<std::string> expected;
    } cases[] = {
        {"/usr/bin",
         "../share/kestrava",
         {"muzyka.wav", "/usr/share/kestrava/muzyka.wav", "/usr/bin/muzyka.wav"}},
        {"/home/ala/gry/kestrava/bin",
         "../share/kestrava",
         {"muzyka.wav", "/home/ala/gry/kestrava/share/kestrava/muzyka.wav",
          "/home/ala/gry/kestrava/bin/muzyka.wav"}},
        {"/usr/games",
         "../share/games/kestrava",
         {"muzyka.wav", "/usr/share/games/kestrava/muzyka.wav", "/usr/games/muzyka.wav"}},
        // An install whose data folder was given as an absolute path.
        {"/opt/kestrava/bin",
         "/srv/dane/kestrava",
         {"muzyka.wav", "/srv/dane/kestrava/muzyka.wav", "/opt/kestrava/bin/muzyka.wav"}},
        {"/usr/bin/",
         "../share/kestrava",
         {"muzyka.wav", "/usr/share/kestrava/muzyka.wav", "/usr/bin/muzyka.wav"}},
        {"/",
         "../share/kestrava",
         {"muzyka.wav", "/share/kestrava/muzyka.wav", "/muzyka.wav"}}, // no folder above
        {"", "../share/kestrava", {"muzyka.wav"}},                     // the executable could not be found
    };
    for (const auto& c : cases) {
        EXPECT_EQ(musicLocations("muzyka.wav", c.executableDirectory, c.dataFromExecutable), c.expected)
            << c.executableDirectory;
    }
}

} // namespace
} // namespace kestrava
