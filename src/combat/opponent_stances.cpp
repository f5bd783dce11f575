// The opponent's stances, drawn at random.
#include "combat/game_random.hpp"
#include "combat/kind_texts.hpp"
#include "combat/stance_values.hpp"
#include "combat/stances.hpp"
#include "console/operations.hpp"

namespace kestrava {
namespace {

// These are indexed through textFor by kind minus one, so the order must stay Melee, the second
// kind, Hacking.
constexpr KindTexts defenceReports{
    "Przeciwnik zastosował obronę na atak w zwarciu.",
    "Przeciwnik zastosował obronę na atak z dystansu.",
    "Przeciwnik zastosował obronę przeciw hakowaniu.",
};

constexpr KindTexts attackReports{
    "Przeciwnik atakuje wręcz.",
    "Przeciwnik atakuje na dystans.",
    "Przeciwnik użył hakowania.",
};

// Draws the kind into `kind`, then the effectiveness roll, and reports the kind between empty lines.
void drawKind(Character& opponent, CombatKind& kind, const KindTexts& reports) {
    // The kind is drawn first and the roll second, both from the fresh seed, so swapping the two
    // draws would change which number each one gets.
    reseedFromClock();
    // nextRandom gives 0 to 32767, so modulo 3 plus 1 is 1, 2 or 3; for example, 32767 % 3 = 1
    // gives the second kind.
    kind = nextRandom() % 3 + 1;
    writeLineEnds();
    opponent.effectivenessRoll = drawEffectivenessRoll();
    writeLine(textFor(reports, kind), 2);
}

} // namespace

void rollDefence(Character& opponent) {
    // The drawn kind lands in rolledDefence, and its defence stat becomes a 50 % to 99 % share in
    // rolledDefenceValue.
    drawKind(opponent, opponent.rolledDefence, defenceReports);
    opponent.rolledDefenceValue =
        defenceValueFor(defenceStatOf(opponent, opponent.rolledDefence), opponent.effectivenessRoll);
}

void rollAttack(Character& opponent) {
    // The result goes into attackValue, the same field the hero's chooseAttack fills.
    drawKind(opponent, opponent.rolledAttack, attackReports);
    opponent.attackValue = attackValueFor(opponent.baseAttack, attackBonusOf(opponent, opponent.rolledAttack),
                                          opponent.effectivenessRoll);
}

} // namespace kestrava
