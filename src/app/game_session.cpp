// The game's run and its exit status.
#include "app/game_session.hpp"

#include "console/output_lost.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace kestrava {

// End of input counts as a normal end because the inner handler catches InputEnded. Lost output is
// reported at once with its own status. Any other escaping error becomes the one line reported
// after both handlers.
int runGameSession(const std::function<std::unique_ptr<ConsoleBackend>()>& openConsole,
                   const std::function<void()>& play,
                   const std::function<void(std::string_view)>& reportError) {
    // Stays empty unless a handler below stores text, and an empty value is what makes the run end
    // with status 0.
    std::optional<std::string> failure;
    try {
        const auto console = openConsole();
        // Declared after the console, so it is destroyed first, while the backend it refers to
        // still exists.
        ScopedConsole routed(*console);
        try {
            play();
            // Reached only when play returns normally; after the end of input the line end below
            // is written instead.
            console->leaveLastScreen();
        } catch (const InputEnded&) {
            // Still inside the routed scope, so this line end goes to the open console.
            writeLineEnds();
        }
    } catch (const OutputLost& lost) {
        reportError(
            std::string("kestrava: nie można zapisać tekstu gry (the game's text could not be written): ") +
            std::strerror(lost.error) + "\n");
        return outputLostStatus;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        // An exception that is not a std::exception has no text, so the report shows "?".
        failure = "?";
    }
    if (!failure) {
        return 0;
    }
    // The console is gone by now: the terminal is the player's again when the message appears.
    std::replace(failure->begin(), failure->end(), '\n', ' ');
    reportError("kestrava: błąd wewnętrzny (internal error): " + *failure + "\n");
    return internalErrorStatus;
}

} // namespace kestrava
