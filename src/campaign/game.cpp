// The game's course: start-up, the intro, the class choice, the hero's sheet and the campaign.
#include "campaign/game.hpp"

#include "campaign/campaign.hpp"
#include "campaign/class_choice.hpp"
#include "campaign/intro.hpp"
#include "campaign/title_banner.hpp"
#include "characters/character.hpp"
#include "combat/game_random.hpp"
#include "console/operations.hpp"

namespace kestrava {

// reseedFromClock runs before any opponent draw or experience roll. The window colours are applied
// before the first line is written.
void playGame() {
    setWindowTitle("Kestrava");
    reseedFromClock();
    applyWindowColours();
    writeLine("Zalecanmy ustawienie konsoli na pełny ekran.", 2);
    waitForKey();
    clearScreen();
    startMusic("muzyka.wav");
    writeTitleBanner();
    waitForKey();
    clearScreen();
    // The intro returns with its last greeting still on screen, so nothing is cleared before the
    // class prompt.
    playIntro();

    ClassCharacters classes = buildClassCharacters();
    chooseClass();
    // A reference into classes, which lives until playCampaign returns, so the hero's changes
    // persist across all stages.
    Character& hero = heroOf(classes);
    clearScreen();
    // showSheet opens with its own separator, so this screen shows two separators around the
    // heading.
    writeLine(sheetSeparator);
    writeLine("TWOJA POSTAĆ TO: ");
    hero.showSheet();
    playCampaign(classes);
}

} // namespace kestrava
