// The epilogue's texts and pacing.
#include "campaign/epilogue.hpp"

#include "campaign/menu_choice.hpp"
#include "campaign/paced_text.hpp"
#include "console/operations.hpp"

#include <cstdint>
#include <span>

namespace kestrava {
namespace {

// Each entry gives a text, its line ends and the pause after it; this screen holds the player for
// 8 seconds.
constexpr PacedLine escaped[] = {
    {"GRATULACJE! Udało Ci się wyrwać!", 1, 2000},
    {"Masz teraz niepowtarzalną okazję wyboru swojego dalszego losu!", 1, 3000},
    {"Nie zepsuj tego.", 2, 3000},
};

// The warning about the future comes before the list of paths; the screen's pauses add up to 14
// seconds.
constexpr PacedLine threePaths[] = {
    {"Masz do wyboru trzy ścieżki:  ", 1, 2000},
    {"Niezależnie od tego co wybierzesz Twoja przyszłość nie maluje się w różowych barwach.", 2, 3000},
    {"1. ścieżka - zaufanie Kelvorze - korporacji, która stworzyła czip który Cię zabija,", 1, 3000},
    {"2. ścieżka - zaufanie grupie Nomadów - wśród nich Twojej kobiecie,", 1, 3000},
    {"3. ścieżka - pozostawienie spraw losowi.", 2, 3000},
};

// Each ending closes with its closing sentence; every path takes twelve seconds of pauses.
constexpr PacedLine corporationEnding[] = {
    {"Kelora zniszczyła Cię razem z czipem.", 1, 3000},
    {"Nigdy nie nauczysz się żeby nie ufać korporcjom...", 2, 3000},
    {"...już nie będziesz miał okazji.", 1, 3000},
};

// Four lines of 3 seconds each give this ending its twelve seconds; the corporation ending reaches
// twelve with 9 seconds of text plus 3 seconds of blinking.
constexpr PacedLine nomadEnding[] = {
    {"UDAŁO SIĘ! ŻYJESZ!", 2, 3000},
    {"Nomadzi pomogli Ci dostać się do siedziby Kelvory i bezpiecznie usunąć czip.", 1, 3000},
    {"Możesz resztę życia spędzić na pustyni z ukochaną kobietą...", 2, 3000},
    {"...noo i kilkudziesięcioma śmierdzącymi facetami.", 1, 3000},
};

constexpr PacedLine fateEnding[] = {
    {"LOS ZAGRĄŁ Z TOBĄ W POKERA...", 2, 3000},
    {"Niestety tym razem tylko zabierał...", 1, 3000},
    {"Odstawiłeś tabletki i czip zniszczył Cię od środka...", 1, 3000},
    {"To koniec.", 1, 3000},
};

// Written without a line end, so each clearScreen in the blink loop removes it.
constexpr std::string_view chipWarning = "KRYTYCZNE USZKODZENIE CZIPU VESPER!";
constexpr int warningBlinks = 5;
// One blink is 300 ms shown and 300 ms cleared, so the five blinks take 3 seconds.
constexpr std::uint32_t blinkHalfMilliseconds = 300;

// The warning blinks five times, then stays.
void blinkChipWarning() {
    for (int blink = 0; blink < warningBlinks; ++blink) {
        writeText(chipWarning);
        pauseFor(blinkHalfMilliseconds);
        clearScreen();
        pauseFor(blinkHalfMilliseconds);
    }
    // After the last blink it is written again with two line ends and stays above the ending text.
    writeLine(chipWarning, 2);
}

// path is always 1 to 3 here, because readMenuChoice returns only a listed number; the default
// case is taken for 3.
void playPath(std::int32_t path) {
    clearScreen();
    switch (path) {
    case 1:
        // Only the corporation path opens with the blinking warning.
        blinkChipWarning();
        writePaced(corporationEnding);
        break;
    case 2:
        writePaced(nomadEnding);
        break;
    default:
        writePaced(fateEnding);
        break;
    }
}

} // namespace

void playEpilogue() {
    waitForKey();
    clearScreen();
    writePaced(escaped);
    waitForKey();
    clearScreen();
    writePaced(threePaths);

    writeText("Czas wybrać: ");
    // The 0 is always overwritten before playPath reads the value.
    std::int32_t path = 0;
    readMenuChoice(path, 1, 3, "Dokonaj poprawnego wyboru ścieżki: ");
    playPath(path);

    // Two line ends after the ending's last line, then a key wait before the sign-off screen.
    writeLineEnds(2);
    waitForKey();
    clearScreen();
    writeLine("Dziękujemy za rozgrywkę. :)", 2);
    writeLine("                    ~Quillmoor");
}

} // namespace kestrava
