// Drawing the screen again from what was written since the last clear.
#include "console/screen_model.hpp"

#include "console/plain_text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kestrava {
namespace {

// 8 colours, as the terminal draws them.
constexpr const char* base = "\x1b[30;43m";
// The colour escapes that repaint emits for heroHitColour and heroHurtColour at eight colours.
constexpr const char* hit = "\x1b[32;43m";
constexpr const char* hurt = "\x1b[31;43m";
// The window emptied in its own colours, long rows wrapped.
const std::string emptyWindow = std::string(base) + "\x1b[?7h\x1b[H\x1b[2J";

// repaint always starts with emptyWindow, replays the text and colour changes since the last
// clear, then appends the half-typed line. text() gives only the written characters, without
// escapes or the typed line.
TEST(ScreenModel, RepaintDrawsWhatTheScreenShowsSinceItsLastClear) {
    const struct {
        const char* name;
        std::function<void(ScreenModel&)> shown;
        std::string typedLine;
        std::string repaint;
        std::string text;
    } cases[] = {
        {"nothing yet", [](ScreenModel&) {}, "", emptyWindow, ""},
        {"text and line ends",
         [](ScreenModel& s) {
             s.write("Witaj Samuraju!\n\n");
             s.write("Czas...");
         },
         "", emptyWindow + "Witaj Samuraju!\n\nCzas...", "Witaj Samuraju!\n\nCzas..."},
        {"a coloured line between base ones",
         [](ScreenModel& s) {
             s.write("a\n");
             s.setColour(heroHitColour);
             s.write("hit\n");
             s.setColour(baseColour);
             s.write("b\n");
             s.setColour(heroHurtColour);
             s.write("hurt\n");
         },
         "", emptyWindow + "a\n" + hit + "hit\n" + base + "b\n" + hurt + "hurt\n", "a\nhit\nb\nhurt\n"},
        {"only what follows the last clear, in the colour still in force",
         [](ScreenModel& s) {
             s.write("old screen\n");
             s.setColour(heroHurtColour);
             // clear drops the text written before it but keeps the colour in force, so the
             // repaint emits hurt again before "new".
             s.clear();
             s.write("new");
         },
         "", emptyWindow + hurt + "new", "new"},
        {"the prompt and the half-typed line",
         [](ScreenModel& s) {
             s.write("Dzień dobry!\n\n");
             s.write("Wybierz klasę postaci: ");
         },
         "2ą", emptyWindow + "Dzień dobry!\n\nWybierz klasę postaci: 2ą",
         "Dzień dobry!\n\nWybierz klasę postaci: "},
        {"rows cut only where they were cut",
         [](ScreenModel& s) {
             // A cut stretch is drawn with wrapping switched off before its text and back on where
             // cutting ends.
             s.setLongRowsCut(true);
             s.write("banner row\n");
             s.setLongRowsCut(false);
             s.write("\n");
         },
         "", emptyWindow + "\x1b[?7lbanner row\n\x1b[?7h\n", "banner row\n\n"},
        {"a colour set after the last text still applies to what comes next",
         [](ScreenModel& s) {
             s.write("x");
             // A colour change with no text after it is still replayed, so whatever is drawn next
             // picks it up.
             s.setColour(heroHitColour);
         },
         "", emptyWindow + "x" + hit, "x"},
    };
    for (const auto& c : cases) {
        ScreenModel screen;
        c.shown(screen);
        // ColourDepth::eight selects the escapes held in base, hit and hurt above.
        EXPECT_EQ(screen.repaint(ColourDepth::eight, c.typedLine), c.repaint) << c.name;
        EXPECT_EQ(screen.text(), c.text) << c.name;
    }
}

// The result is how many columns of the cursor's row the last line fills, counting "1 " written in
// another colour. For example, "1 Wybierz: " is 11 columns: on 80 columns that gives 11, and on 5
// columns it wraps into rows of 5, 5 and 1, giving 1. A row filled exactly stays at 5 rather than
// 0. A window width of 0 means no wrapping. A wide letter that does not fit moves whole to the
// next row, so "1 12界" on 5 columns gives 2.
TEST(ScreenModel, KnowsTheColumnTheTextLeavesTheCursorIn) {
    const struct {
        const char* name;
        std::string lastRow;
        std::size_t windowColumns;
        std::size_t column;
    } cases[] = {
        {"a prompt on a wide window", "Wybierz: ", 80, 11},
        {"a prompt wrapped twice", "Wybierz: ", 5, 1},
        {"a prompt that fills its row", "123", 5, 5},
        {"a window not known", "Wybierz: ", 0, 11},
        {"wide letters and a combining mark", "界界e\u0301", 80, 7},
        {"a wide letter that does not fit", "12界", 5, 2},
    };
    for (const auto& c : cases) {
        ScreenModel screen;
        screen.write("Dzień dobry!\n\n");
        screen.setColour(heroHitColour); // a row may span several colours
        screen.write("1 ");
        screen.setColour(baseColour);
        screen.write(c.lastRow);
        EXPECT_EQ(screen.cursorColumn(c.windowColumns), c.column) << c.name;
    }
}

// In this sequence the farewell joins the screen before the last clear with the text after it. The
// earlier screen and the key-prompt line are both left out.
TEST(ScreenModel, TheFarewellKeepsTheEndingAndTheSignOff) {
    ScreenModel screen;
    screen.write("wcześniejszy ekran\n");
    screen.clear();
    screen.write("Zakończenie.\n\n");
    screen.write(std::string(keyPrompt) + "\n");
    screen.clear();
    screen.write("Dziękujemy za rozgrywkę. :)\n");
    EXPECT_EQ(screen.farewell(), "Zakończenie.\n\nDziękujemy za rozgrywkę. :)\n");
}

// With no colour depth, repaint drops the base colour and every colour change but still switches
// wrapping on, moves home and erases.
TEST(ScreenModel, WithoutColoursNoColourIsDrawn) {
    ScreenModel screen;
    screen.write("a\n");
    screen.setColour(heroHitColour);
    screen.write("hit\n");
    EXPECT_EQ(screen.repaint(std::nullopt, "1"), "\x1b[?7h\x1b[H\x1b[2Ja\nhit\n1");
}

} // namespace
} // namespace kestrava
