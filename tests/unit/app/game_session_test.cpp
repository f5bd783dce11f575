// How a run of the game ends: the console is given back first, then the status tells the shell why.
#include "app/game_session.hpp"
#include "transcript_platform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace kestrava {
namespace {

// A recorder that notes in a shared log when the console gives it back, and whether the game ended
// normally.
class LoggedPlatform : public TranscriptPlatform {
  public:
    explicit LoggedPlatform(std::string& log) : TranscriptPlatform(typingLines("")), log_(log) {}
    ~LoggedPlatform() override { log_ += transcript() + "[console given back]"; }
    void leaveLastScreen(std::string_view /*farewell*/) override { log_ += "[last screen left]"; }

  private:
    std::string& log_;
};

struct Session {
    int status;
    std::string log;
};

Session run(const std::function<void()>& play) {
    Session session{};
    session.status = runGameSession(
        [&] { return std::make_unique<ConsoleCore>(std::make_unique<LoggedPlatform>(session.log), 1.0); },
        play, [&](std::string_view message) { session.log += message; });
    return session;
}

TEST(GameSession, EndsByHowThePlayEnded) {
    const Session normal = run([] { writeText("koniec"); });
    EXPECT_EQ(normal.status, 0);
    EXPECT_EQ(normal.log, "[last screen left]koniec[console given back]");

    const Session inputEnded = run([] { throw InputEnded{}; });
    EXPECT_EQ(inputEnded.status, 0);
    EXPECT_EQ(inputEnded.log, "\n[console given back]") << "a line end, no farewell";

    const Session failed = run([] {
        writeText("x");
        throw std::runtime_error("zepsute\nw dwóch liniach");
    });
    EXPECT_EQ(failed.status, 70);
    EXPECT_EQ(failed.log,
              "x[console given back]kestrava: błąd wewnętrzny (internal error): zepsute w dwóch liniach\n")
        << "one line, after the terminal is the player's again";

    const Session thrownOddly = run([] { throw 7; });
    EXPECT_EQ(thrownOddly.status, 70);
    EXPECT_TRUE(thrownOddly.log.starts_with("[console given back]kestrava: "));
}

} // namespace
} // namespace kestrava
