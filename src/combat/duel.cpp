// The exchanges of a duel: stances, parry, damage and the pauses between them.
#include "combat/duel.hpp"

#include "characters/game_state.hpp"
#include "combat/duel_outcome.hpp"
#include "combat/opponent_roster.hpp"
#include "combat/stances.hpp"
#include "console/operations.hpp"

#include <cstdint>
#include <string_view>

namespace kestrava {
namespace {

// In milliseconds; used after each stance and after each strike's report.
constexpr std::uint32_t strikePause = 500;

// The colour and texts that report one direction of a strike, so landStrike serves both sides.
struct StrikeReport {
    ColourAttribute colour;
    std::string_view damageText;
    std::string_view healthLeftText;
    std::string_view missLine;
};

// The damage line is built as damageText, the damage, healthLeftText, the health left, then "
// punktów życia".
constexpr StrikeReport heroStrikeReport{heroHitColour, "Zadałeś przeciwnikowi ", " obrazeń, zostało mu: ",
                                        "Nie przebiłeś się przez obronę przeciwnika."};
constexpr StrikeReport opponentStrikeReport{heroHurtColour, "Przeciwnik zadał Ci ",
                                            " obrazeń, zostało Ci: ", "Wróg nie przebił twojej obrony."};

// A matching defence is taken off the attack value first; what is left above zero is the damage.
void landStrike(float& attackValue, bool parried, float parryValue, float& defenderHealth,
                const StrikeReport& report) {
    // With a matching defence the parry is subtracted in place: an attack of 12 against a parry of
    // 15 leaves -3 and the miss line. Without a match the full 12 lands.
    if (parried) {
        attackValue = attackValue - parryValue;
    }
    const float strike = attackValue;
    if (strike > 0) {
        defenderHealth = defenderHealth - strike;
        // Health never goes below 0, so the report and the duel's loop test see 0 at most.
        if (defenderHealth < 0) {
            defenderHealth = 0;
        }
        setTextColour(report.colour);
        writeText(report.damageText);
        writeNumber(strike);
        writeText(report.healthLeftText);
        writeNumber(defenderHealth);
        writeLine(" punktów życia");
        // The hit colour is reset here so only the damage line is coloured.
        setTextColour(baseColour);
    } else {
        writeLine(report.missLine);
    }
    // The separator and its four line ends close every strike, hit or miss.
    writeLine(strikeSeparator, 4);
    pauseFor(strikePause);
}

// Both stances of a strike, the hero's first, each followed by a pause.
void takeStances(Character& hero, void (&heroStance)(Character&), Character& opponent,
                 void (&opponentStance)(Character&)) {
    heroStance(hero);
    pauseFor(strikePause);
    opponentStance(opponent);
    pauseFor(strikePause);
}

void heroStrikes(Character& hero, Character& opponent) {
    // The hero picks an attack and the opponent rolls a defence; the strike is parried only when
    // the two kinds are the same.
    takeStances(hero, chooseAttack, opponent, rollDefence);
    landStrike(hero.attackValue, hero.attackChoice == opponent.rolledDefence, opponent.rolledDefenceValue,
               opponent.health, heroStrikeReport);
}

void opponentStrikes(Character& hero, Character& opponent) {
    // The roles are reversed: the hero picks a defence against the opponent's rolled attack.
    takeStances(hero, chooseDefence, opponent, rollAttack);
    landStrike(opponent.attackValue, hero.defenceChoice == opponent.rolledAttack, hero.defenceValue,
               hero.health, opponentStrikeReport);
}

} // namespace

void fightDuel(Character& punk, Character& korpo, Character& nomad) {
    // The hero is picked from the three by chosenClass.
    Character& hero = heroAmong(punk, korpo, nomad);
    // Saved so the health lost in this duel is returned at the end.
    const float healthAtStart = hero.health;
    // A new opponent is built from the roster entry of the latest selection for each duel.
    Character opponent = makeOpponent(opponentRoll);
    // A hero without health never strikes and loses at once.
    while (hero.health > 0 && opponent.health > 0) {
        heroStrikes(hero, opponent);
        // An opponent brought to 0 health does not strike back, so the loop ends on the hero's
        // strike.
        if (opponent.health > 0) {
            opponentStrikes(hero, opponent);
        }
    }
    // The loop ends when one side reaches 0. If the opponent has 0 the hero won; otherwise the
    // hero's health is 0 and the duel is lost.
    if (opponent.health <= 0) {
        settleWin(hero, opponent.experience);
    } else {
        settleLoss(hero, opponent.experience);
    }
    // Whatever the result, the hero starts the next duel with the same health.
    hero.health = healthAtStart;
}

} // namespace kestrava
