// The game's colours at each colour depth: the console's own at 8 colours, and at more colours shades
// that keep every line readable.
#include "console/terminal_sequences.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kestrava {
namespace {

TEST(ColourDepth, DecidedFromTheTerminfoEntryAndWhereThereIsNoneFromTermAndColorTerm) {
    constexpr std::optional<TerminfoColours> noEntry;
    // The first field is the colour count printed on failure; only the direct entry sets the
    // second.
    constexpr TerminfoColours none{-1, false}, eight{8, false}, palette{256, false}, direct{0x1000000, true};
    const struct {
        const char* term;
        const char* colorTerm;
        std::optional<TerminfoColours> entry;
        ColourDepth depth;
    } cases[] = {
        {"xterm", nullptr, noEntry, ColourDepth::eight},
        {nullptr, nullptr, noEntry, ColourDepth::eight},
        {"linux", "", noEntry, ColourDepth::eight},
        {"xterm-256color", nullptr, noEntry, ColourDepth::palette256},
        {"tmux-256color", "yes", noEntry, ColourDepth::palette256},
        {"xterm", "truecolor", noEntry, ColourDepth::trueColour},
        {"xterm-256color", "24bit", noEntry, ColourDepth::trueColour},
        // The entry decides; COLORTERM raises only one with 256 colours, and never screen's.
        {"xterm-256color", nullptr, palette, ColourDepth::palette256},
        {"xterm-256color", "truecolor", palette, ColourDepth::trueColour},
        {"xterm-direct", nullptr, direct, ColourDepth::trueColour},
        {"screen", "truecolor", eight, ColourDepth::eight},
        {"screen-256color", "truecolor", palette, ColourDepth::palette256},
        {"screen.xterm-256color", "24bit", palette, ColourDepth::palette256},
        {"screen-direct", nullptr, direct, ColourDepth::trueColour},
        {"tmux-256color", "truecolor", palette, ColourDepth::trueColour},
        {"vt100", "truecolor", none, ColourDepth::eight},
        {"xterm-mono", "24bit", none, ColourDepth::eight},
        {"linux", "truecolor", eight, ColourDepth::eight},
        {"my-256color", nullptr, eight, ColourDepth::eight}, // the entry over the name
    };
    for (const auto& c : cases) {
        // Unset variables are printed as "(unset)", since streaming a null char pointer is
        // undefined.
        EXPECT_EQ(decideColourDepth(c.term, c.colorTerm, c.entry), c.depth)
            << (c.term ? c.term : "(unset)") << " " << (c.colorTerm ? c.colorTerm : "(unset)") << " "
            << (c.entry ? c.entry->colours : 0);
    }
}

TEST(ColourShades, EightColoursAreTheConsolesOwnPairs) {
    // At eight colours the sequences are the standard SGR pairs: foreground 30 black, 32 green and
    // 31 red, each on background 43 yellow.
    EXPECT_STREQ(sequences::colourOf(baseColour, ColourDepth::eight), "\x1b[30;43m");
    EXPECT_STREQ(sequences::colourOf(heroHitColour, ColourDepth::eight), "\x1b[32;43m");
    EXPECT_STREQ(sequences::colourOf(heroHurtColour, ColourDepth::eight), "\x1b[31;43m");
}

using Rgb = std::array<int, 3>;

// The colour an xterm-style 256-colour palette entry shows (the 6x6x6 cube and the 24 greys).
Rgb paletteColour(int index) {
    // Indexes 232 to 255 are greys from 8 in steps of 10, so 232 gives 8 and 255 gives 238.
    if (index >= 232) {
        const int grey = 8 + (index - 232) * 10;
        return {grey, grey, grey};
    }
    constexpr int levels[] = {0, 95, 135, 175, 215, 255};
    // The cube index is read as three base-6 digits for red, green and blue. For example, 226
    // gives cube 210, digits 5, 5, 0, which is (255, 255, 0).
    const int cube = index - 16;
    return {levels[cube / 36], levels[cube / 6 % 6], levels[cube % 6]};
}

// The text and background colours a select-graphic-rendition sequence asks for (38/48 with 5 or 2).
std::pair<Rgb, Rgb> coloursOf(const std::string& sequence) {
    std::vector<int> numbers;
    // Strips the leading ESC [ and the trailing m, leaving the semicolon-separated numbers.
    std::stringstream parameters(sequence.substr(2, sequence.size() - 3));
    for (std::string number; std::getline(parameters, number, ';');) {
        numbers.push_back(std::stoi(number));
    }
    std::pair<Rgb, Rgb> colours{};
    // Groups are walked in turn: 38 sets the text colour and any other lead number the background.
    // A following 5 takes one palette index (three numbers), otherwise three channel values follow
    // (five numbers).
    for (std::size_t i = 0; i + 2 < numbers.size();) {
        Rgb& target = numbers[i] == 38 ? colours.first : colours.second;
        if (numbers[i + 1] == 5) {
            target = paletteColour(numbers[i + 2]);
            i += 3;
        } else {
            target = {numbers[i + 2], numbers[i + 3], numbers[i + 4]};
            i += 5;
        }
    }
    return colours;
}

// The standard relative luminance: each sRGB channel is linearised, then the channels are weighted
// toward green.
double relativeLuminance(const Rgb& colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour[0]) + 0.7152 * linear(colour[1]) + 0.0722 * linear(colour[2]);
}

// The standard contrast ratio, from 1 for equal colours to 21 for black on white; 4.5 and 7 are
// the usual thresholds for normal text.
double contrast(const Rgb& a, const Rgb& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palette of a console that cannot take the sequences gets the same shades as a true-colour terminal.
TEST(ColourShades, TrueColourIsTheSharedShades) {
    const auto rgb = [](sequences::Shade shade) { return Rgb{shade.red, shade.green, shade.blue}; };
    const std::pair<Rgb, Rgb> expected[] = {
        {rgb(sequences::blackShade), rgb(sequences::darkYellowShade)},
        {rgb(sequences::darkGreenShade), rgb(sequences::darkYellowShade)},
        {rgb(sequences::darkRedShade), rgb(sequences::darkYellowShade)},
    };
    const ColourAttribute attributes[] = {baseColour, heroHitColour, heroHurtColour};
    for (std::size_t i = 0; i < std::size(attributes); ++i) {
        // At true colour each sequence must carry exactly the shared shades, text and background.
        EXPECT_EQ(coloursOf(sequences::colourOf(attributes[i], ColourDepth::trueColour)), expected[i]) << i;
    }
}

TEST(ColourShades, WithMoreColoursEveryLineReadsWell) {
    for (const ColourDepth depth : {ColourDepth::palette256, ColourDepth::trueColour}) {
        const auto [black, background] = coloursOf(sequences::colourOf(baseColour, depth));
        const auto [green, hitBackground] = coloursOf(sequences::colourOf(heroHitColour, depth));
        const auto [red, hurtBackground] = coloursOf(sequences::colourOf(heroHurtColour, depth));
        // All three lines share one background, so only the text colour changes between them.
        EXPECT_EQ(hitBackground, background);
        EXPECT_EQ(hurtBackground, background);
        // Black text gets the stricter 7:1, and the hit and hurt colours need at least 4.5:1.
        EXPECT_GE(contrast(black, background), 7.0);
        EXPECT_GE(contrast(green, background), 4.5);
        EXPECT_GE(contrast(red, background), 4.5);
        // Still black, green and red on yellow: each text colour leans to its own channel.
        EXPECT_EQ(black, (Rgb{0, 0, 0}));
        EXPECT_TRUE(green[1] > 0 && green[0] == 0 && green[2] == 0);
        EXPECT_TRUE(red[0] > 0 && red[1] == 0 && red[2] == 0);
        // Red and green above 150 with blue below 60 keep the background yellow.
        EXPECT_TRUE(background[0] > 150 && background[1] > 150 && background[2] < 60);
    }
}

} // namespace
} // namespace kestrava
