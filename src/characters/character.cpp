// Fighter construction and the stat sheet.
#include "characters/character.hpp"

#include "console/operations.hpp"

#include <utility>

namespace kestrava {

// The initializers follow the members' declaration order, not the parameters' order. Callers pass
// the values by position: for Punk that is level 1, health 100, defences 10/5/0, base attack 10,
// bonuses 10/3/0 and experience 0.
Character::Character(std::string name, std::int32_t level, float health, float meleeDefence,
                     float rangedDefence, float hackDefence, float baseAttack, float meleeAttack,
                     float rangedAttack, float hackAttack, std::int32_t experience)
    : name(std::move(name)), meleeDefence(meleeDefence), rangedDefence(rangedDefence),
      hackDefence(hackDefence), baseAttack(baseAttack), meleeAttack(meleeAttack), rangedAttack(rangedAttack),
      hackAttack(hackAttack), level(level), experience(experience), health(health) {}

namespace {

// Writes the number and then its label, which ends the line.
void writeStat(float value, const char* text) {
    writeNumber(value);
    writeLine(text);
}

} // namespace

void Character::showSheet() const {
    writeLine(sheetSeparator);
    writeText(name);
    writeText(" (poziom ");
    writeNumber(level);
    // Two line ends leave a blank line between the name line and the stats.
    writeLine(".)", 2);
    writeStat(health, " punktów życia");
    writeStat(meleeDefence, " punktów obrony przed atakiem w zwarciu");
    writeStat(rangedDefence, " punktów obrony przed atakiem na dystans");
    writeStat(hackDefence, " punktów obrony przed hakowaniem");
    // A blank line separates the defences from the attacks.
    writeLineEnds();
    writeStat(baseAttack, " punktów podstawowego ataku");
    writeStat(meleeAttack, " punktów ataku w zwarciu");
    writeStat(rangedAttack, " punktów ataku z dystansu");
    writeStat(hackAttack, " punktów hakowania");
    // The closing separator is followed by three line ends, which leave space before whatever
    // comes next.
    writeLine(sheetSeparator, 3);
}

} // namespace kestrava
