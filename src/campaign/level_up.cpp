// The congratulation screen and the skill screen of a new level.
#include "campaign/level_up.hpp"

#include "console/operations.hpp"

#include <cstdint>

namespace kestrava {
namespace {

constexpr std::int32_t pointsPerLevel = 10;
constexpr std::int32_t skillCount = 6;

// The value that a number of the skill menu raises, or none for a number the menu does not list.
float* skillOf(Character& hero, std::int32_t menuNumber) {
    switch (menuNumber) {
    case 1:
        return &hero.meleeDefence;
    case 2:
        return &hero.rangedDefence;
    case 3:
        return &hero.hackDefence;
    case 4:
        return &hero.meleeAttack;
    case 5:
        return &hero.rangedAttack;
    case 6:
        return &hero.hackAttack;
    default:
        return nullptr;
    }
}

void scaleHealth(Character& hero) {
    // Level 1's full health times the level: the divisor is formed as an integer first.
    const std::int32_t previousLevel = hero.level - 1;
    hero.health = hero.health / static_cast<float>(previousLevel) * static_cast<float>(hero.level);
}

void showCongratulations(const Character& hero) {
    writeLine(sheetSeparator);
    writeLine("GRATULACJCE!", 2);
    writeText("Osiągnąłeś poziom: ");
    writeNumber(hero.level);
    writeLine(".");
    writeText("Twoje życie wzrosło do ");
    writeNumber(hero.health);
    writeLine(" punktów.");
    writeLine(sheetSeparator, 2);
    writeLine("Kliknij dowolny klawisz aby rozdzielić punkty umiejętności!", 2);
}

void showSkillScreen(const Character& hero, std::int32_t points) {
    clearScreen();
    writeLine(sheetSeparator);
    writeLine("TWOJA POSTAĆ:");
    hero.showSheet();
    writeLineEnds();
    writeText("Masz do rozdziału ");
    writeNumber(points);
    writeLine(" punktów umiejętności.", 2);
    writeLine("1 - obrona wręcz   | 2 - obrona na dystans  | 3 - obrona przed hakowaniem");
    writeLine("4 - atak w zwarciu |  5 - atak z dystansu   | 6 - hakowanie", 2);
}

} // namespace

void levelUp(Character& hero) {
    scaleHealth(hero);
    // Holds the result of the duel that ended the stage.
    waitForKey();
    clearScreen();
    showCongratulations(hero);
    waitForKey();
    clearScreen();

    std::int32_t points = hero.level * pointsPerLevel;
    for (;;) {
        showSkillScreen(hero, points);
        if (points == 0) {
            waitForKey();
            break;
        }
        writeText("Wybierz umiejętność do której chcesz dodać punkt: ");
        offerChoices(1, skillCount);
        // An unlisted number gets no message: the same screen comes again.
        if (float* skill = skillOf(hero, readChoice())) {
            *skill += 1.0F;
            --points;
        }
    }
    clearScreen();
}

} // namespace kestrava
