// What a platform gives the game: the table of primitives the console core plays on, and below it the few
// functions main calls; each with its contract and with when it is called. The core decides the modes,
// keeps the screen model, the typed keys and the pause schedule, and calls each primitive only where it
// applies. Every pure virtual one must be defined, even where it is never called; the others are optional.
// A new platform starts from src/plain, the smallest one that plays (README: "Adding a platform").
#pragma once

#include "console/clock.hpp"
#include "console/colour_attribute.hpp"
#include "console/terminal_mode.hpp"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

class Platform {
  public:
    // What the player's ends are, for the core's mode decisions.
    struct Surroundings {
        bool outputIsScreen = false;  // a terminal, a console window or a page
        bool inputIsKeyboard = false; // keys can be awaited one at a time
        bool keyEvents = false;       // keys come as whole events: the game edits every typed line
        bool showsTypedLines = false; // the platform shows typed answers itself: the core echoes nothing
        bool ctrlZEndsText = false;   // where the game edits lines, Ctrl-Z ends a line's text as in a
                                      // console's own line mode (console/line_editor.hpp)
        const char* term = nullptr;   // TERM, COLORTERM and NO_COLOR where they apply, null when unset
        const char* colorTerm = nullptr;
        const char* noColor = nullptr;
        std::optional<TerminfoColours> terminfoColours = {}; // what TERM's entry says, where one is installed
    };

    // What the core waits for at the keyboard.
    struct Awaited {
        bool key; // a key wait; otherwise a typed line
    };

    // Why a wait ended, and what arrived.
    struct Woken {
        enum class Why {
            deadline, // the deadline has passed
            typing,   // typing arrived: `typed`, at `at`
            gone,     // the keyboard is gone: input has ended, or the terminal was closed
            repaint,  // the window was resized or the game came back from Ctrl-Z: the screen is to be drawn
                      // again
            early,    // woke early for nothing the core needs to know
        } why;
        std::string typed = {};
        Instant at = 0;
        bool wholeKey = false; // nothing that arrives later joins these bytes into one key (a key event)
    };

    // Gives back whatever the platform changed.
    virtual ~Platform() = default;

    // Called once, first.
    virtual Surroundings surroundings() = 0;
    // Takes the terminal as the core decided: called once, before anything else is written. Optional.
    virtual void take(const TerminalMode& /*mode*/) {}

    // The bytes (UTF-8) reach the screen before the call returns. `rowsCut`: rows longer than the window
    // are cut at its right edge, where the platform cannot ask the window to. `colour`: the colour in
    // force, for platforms that colour each piece of text. Output that can never be written throws
    // OutputLost (console/output_lost.hpp), which ends the game; any other failure changes nothing in it.
    // Called for all the game's text.
    virtual void write(std::string_view bytes, ColourAttribute colour, bool rowsCut) = 0;
    // An empty window in the window's colours, the cursor at its top left. Only on a screen whose TERM is
    // not dumb: elsewhere the core writes a form feed.
    virtual void clear() = 0;
    // Text written from now on takes this colour; only where the mode has colours. Optional.
    virtual void setColour(ColourAttribute /*colour*/) {}
    // Only on a screen. Optional.
    virtual void setTitle(std::string_view /*title*/) {}
    // The window the game's own: a screen of its own where the platform has one, the cursor hidden;
    // `coloured`: the whole window, what is shown included, and all text from now on black on dark
    // yellow. Only on a screen. Optional.
    virtual void takeWindow(bool /*coloured*/) {}
    // Rows longer than the window cut at its right edge until called with false. Only on a screen. Optional.
    virtual void cutLongRows(bool /*cut*/) {}
    // The keyboard sends keys one at a time, unechoed, until called with false. Optional.
    virtual void keyMode(bool /*on*/) {}
    // Only once the window is the game's. Optional.
    virtual void showCursor(bool /*shown*/) {}
    // The window's width in columns (0 when the terminal does not say); nothing where the platform does
    // not know rows at all. Optional.
    virtual std::optional<std::size_t> windowColumns() { return std::nullopt; }

    // Now, on the clock every arrival is stamped with. Called at every pause and key wait.
    virtual Instant now() = 0;
    // Waits until `deadline` at the latest (noDeadline: as long as it takes) for typing, and returns what
    // arrived. Never says `deadline` before it. Not called again once it has said `gone`. Only where the
    // input is a keyboard.
    virtual Woken awaitTyping(Instant deadline, Awaited awaited) = 0;
    // Sleeps until `deadline`, or wakes before it (`typing` where the platform reads keys meanwhile,
    // `repaint`, `early`); the core sleeps again until it says `deadline`. Called at every pause the pause
    // scale leaves.
    virtual Woken sleepUntil(Instant deadline) = 0;
    // One read of input the game does not edit: at most `size` bytes, whatever is there once some is;
    // 0 at the end of input (not called again after that). Only where the game does not edit lines: the
    // input is no keyboard, or the output no screen and keys do not come as events.
    virtual std::size_t readWhole(char* buffer, std::size_t size) = 0;

    // The numbers the menu whose prompt comes next lists, first to last, for a platform that offers them
    // as buttons. Optional.
    virtual void offerChoices(std::int32_t /*first*/, std::int32_t /*last*/) {}
    // Starts the looping background music; returns at once and never fails. Optional.
    virtual void startMusic(std::string_view /*fileName*/) {}
    // The game's normal end: `farewell` is the text of its last two screens where the output is a screen,
    // for a platform that gives the player's screen back to leave there. Optional.
    virtual void leaveLastScreen(std::string_view /*farewell*/) {}
};

// What a platform folder gives the program besides the table above: main calls these, each platform
// folder defines every one (src/platform_kit has the forms for systems whose text is bytes and whose
// clock is the C library's).

// This build's platform, set up from the process's own surroundings; called once per game, after the
// command line has been answered and before anything is written to the screen.
std::unique_ptr<Platform> openPlatform();

// The program's arguments as UTF-8 text, the program's name first, whatever form the system hands them
// to main in. Called first, before anything else.
std::vector<std::string> programArguments(int argc, char* argv[]);

// The program's own messages (the usage, the version, refusals, an internal error), shown as the game's
// text is: each writes `text` at once, so a message and the game's text never change places, and says
// whether all of it was written. Called with no platform open, or after it was given back.
bool writeStandardOutput(std::string_view text);
bool writeStandardError(std::string_view text);
// Where the usage sends the player for more.
extern const std::string_view furtherReading;

// The calendar time in whole seconds, which the game's random numbers are seeded from: read at each
// new seed, while the platform is open.
std::time_t calendarSeconds();

} // namespace kestrava
