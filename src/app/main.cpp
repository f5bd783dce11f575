// Kestrava: an arena duel game for the terminal.
#include "app/game_session.hpp"
#include "campaign/command_line.hpp"
#include "campaign/game.hpp"
#include "combat/game_random.hpp"
#include "console/core.hpp"
#include "console/platform.hpp"
#include "console/terminal_mode.hpp"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Exit status for an unusable pause setting; it has the same value as the command line's
// bad-argument status.
constexpr int badSettingStatus = 2;

} // namespace

int main(int argc, char* argv[]) {
    using namespace kestrava;
    // argumentTexts points into these strings, so they must stay unchanged while answerCommandLine
    // reads them.
    const std::vector<std::string> arguments = programArguments(argc, argv);
    std::vector<const char*> argumentTexts;
    for (const std::string& argument : arguments) {
        argumentTexts.push_back(argument.c_str());
    }
    // A value means the arguments were answered or refused and the program ends with that status;
    // no value means no arguments, so the game starts.
    if (const auto status = answerCommandLine(static_cast<int>(argumentTexts.size()), argumentTexts.data(),
                                              writeStandardOutput, writeStandardError, furtherReading)) {
        return *status;
    }

    // The variable's text is passed as getenv returns it, including when the variable is unset.
    const auto pauseScale = parsePauseScale(std::getenv("KESTRAVA_PAUSE_SCALE"));
    if (!pauseScale) {
        writeStandardError("kestrava: KESTRAVA_PAUSE_SCALE musi być nieujemną liczbą dziesiętną, np. 0, 0.5 "
                           "albo 2 (must be a non-negative decimal number, e.g. 0, 0.5 or 2)\n");
        return badSettingStatus;
    }
    // Lives until main returns, so it spans the whole session below.
    const ScopedGameClock calendar{calendarSeconds};
    // The factory captures pauseScale by reference, which is sound only because runGameSession
    // calls it while main is still running.
    return runGameSession([&] { return std::make_unique<ConsoleCore>(openPlatform(), *pauseScale); },
                          playGame, [](std::string_view message) { writeStandardError(message); });
}
