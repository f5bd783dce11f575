// The Linux console: its palette set to the game's shades for as long as the game holds the terminal,
// and reset wherever the terminal is given back.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <map>
#include <string>

namespace kestrava::e2e {
namespace {

// ESC ] R asks the Linux console to put its palette back to the default. The test looks for it at
// every point where the terminal is given back.
constexpr std::string_view paletteReset = "\x1b]R";
// ESC ] P is followed by one hex digit for the colour index and six hex digits of rrggbb.
constexpr std::string_view paletteEntry = "\x1b]P";

// The console's colours 0 to 15 as the palette sequences in `bytes` set them (ESC ] P n rrggbb).
std::map<int, std::string> paletteSetIn(std::string_view bytes) {
    std::map<int, std::string> palette;
    // Each search starts one byte past the last match, so every entry in the output is found. A
    // later entry for the same index overwrites an earlier one in the map.
    for (auto at = bytes.find(paletteEntry); at != std::string_view::npos;
         at = bytes.find(paletteEntry, at + 1)) {
        // Seven bytes hold the index digit, then the colour. For example, "P3a0b0c0" maps index 3
        // to "a0b0c0".
        const std::string entry(bytes.substr(at + paletteEntry.size(), 7));
        palette[std::stoi(entry.substr(0, 1), nullptr, 16)] = entry.substr(1);
    }
    return palette;
}

// Computes relative luminance: each channel is linearised by the sRGB curve, then weighted toward
// green. So ffffff gives 1.0 and 000000 gives 0.
double luminance(const std::string& rrggbb) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int channel = 0; channel < 3; ++channel) {
        const double value = std::stoi(rrggbb.substr(2 * channel, 2), nullptr, 16) / 255.0;
        sum += weights[channel] * (value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The lighter value always goes over the darker, so the argument order does not matter. Black on
// white gives 1.05 / 0.05 = 21.
double contrast(const std::string& text, const std::string& background) {
    const double a = luminance(text) + 0.05;
    const double b = luminance(background) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

TEST(LinuxConsole, PaletteReadsWellAndIsResetWhereverTheTerminalIsGivenBack) {
    TerminalSession game(gameEnvironment({"TERM=linux"}));
    ASSERT_TRUE(game.expect(keyPrompt));
    const auto palette = paletteSetIn(game.output());
    // SGR 30, 31 and 32 on SGR 43: the console's colours 0, 1 and 2 on 3.
    ASSERT_EQ(palette.size(), 4U) << game.output();
    // Black text must meet a stricter ratio than the red and green damage figures.
    EXPECT_GE(contrast(palette.at(0), palette.at(3)), 7.0) << "black text";
    EXPECT_GE(contrast(palette.at(1), palette.at(3)), 4.5) << "the damage taken, in red";
    EXPECT_GE(contrast(palette.at(2), palette.at(3)), 4.5) << "the damage dealt, in green";

    // On Ctrl-Z, the palette must be reset before the game stops. On SIGCONT it is reset, then
    // colour 3 is set again.
    game.type("\x1a");
    ASSERT_TRUE(game.waitForStop());
    EXPECT_NE(game.unmatchedOutput().find(paletteReset), std::string::npos) << "not reset for Ctrl-Z";
    game.sendSignal(SIGCONT);
    ASSERT_TRUE(game.expect(paletteReset));
    ASSERT_TRUE(game.expect(std::string(paletteEntry) + "3")) << "not set again on coming back";
    game.type(" ");
    ASSERT_TRUE(game.expect(keyPrompt));
    game.type("\x03");
    ASSERT_TRUE(game.waitForExit());
    EXPECT_NE(game.unmatchedOutput().find(paletteReset), std::string::npos) << "not reset at the end";
}

TEST(LinuxConsole, PaletteLeftAloneWithoutColoursOrOnOtherTerminals) {
    // With NO_COLOR, or with a TERM other than linux, no palette sequence may appear, not even a
    // reset at the end.
    for (const auto& environment :
         {gameEnvironment({"TERM=linux", "NO_COLOR=1"}), gameEnvironment({"TERM=xterm"})}) {
        TerminalSession game(environment);
        ASSERT_TRUE(game.expect(keyPrompt));
        game.type("\x03");
        ASSERT_TRUE(game.waitForExit());
        EXPECT_EQ(game.output().find(paletteEntry), std::string::npos) << environment.front();
        EXPECT_EQ(game.output().find(paletteReset), std::string::npos) << environment.front();
    }
}

} // namespace
} // namespace kestrava::e2e
