// The epilogue: its screens, the path prompt and the pacing of each ending.
#include "campaign/epilogue.hpp"
#include "support/golden.hpp"
#include "support/recorded_game.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kestrava {
namespace {

using testing::expectMatchesGolden;
using testing::recordGame;

// Sum of the <pause N> tokens in a piece of transcript.
long pausedMilliseconds(std::string_view transcript) {
    constexpr std::string_view token = "<pause ";
    long total = 0;
    for (auto at = transcript.find(token); at != std::string_view::npos;
         at = transcript.find(token, at + 1)) {
        total += std::strtol(transcript.data() + at + token.size(), nullptr, 10);
    }
    return total;
}

TEST(EpilogueGolden, EachPathTranscript) {
    for (const char* path : {"1", "2", "3"}) {
        SCOPED_TRACE(path);
        expectMatchesGolden(std::string("epilogue_path_") + path,
                            recordGame(std::string(path) + "\n", playEpilogue));
    }
}

TEST(Epilogue, EveryPathTakesTwelveSecondsOfPauses) {
    for (const char* path : {"1", "2", "3"}) {
        SCOPED_TRACE(path);
        const std::string transcript = recordGame(std::string(path) + "\n", playEpilogue);
        const std::string choice = std::string("<typed \"") + path + "\">\n";
        const auto pathStart = transcript.find(choice);
        ASSERT_NE(pathStart, std::string::npos) << transcript;
        EXPECT_EQ(pausedMilliseconds(std::string_view(transcript).substr(pathStart)), 12000);
        // The closing sentence stays for three seconds before the two empty lines and the key wait.
        EXPECT_NE(transcript.find("\n<pause 3000>\n\n<key>\n<clear>\nDziękujemy za rozgrywkę. :)\n\n"
                                  "                    ~Quillmoor\n"),
                  std::string::npos);
    }
}

TEST(Epilogue, UnlistedPathIsAskedAgainWithoutPause) {
    const std::string transcript = recordGame("4\n2\n", playEpilogue);
    EXPECT_NE(transcript.find("<pause 3000>Czas wybrać: <typed \"4\">\n"
                              "\n"
                              "Dokonaj poprawnego wyboru ścieżki: <typed \"2\">\n"
                              "\n"
                              "<clear>\n"
                              "UDAŁO SIĘ! ŻYJESZ!\n"),
              std::string::npos)
        << transcript;
}

} // namespace
} // namespace kestrava
