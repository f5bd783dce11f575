// The hero's stances, chosen at the attack and defence prompts.
#include "combat/game_random.hpp"
#include "combat/kind_texts.hpp"
#include "combat/stance_values.hpp"
#include "combat/stances.hpp"
#include "console/operations.hpp"

namespace kestrava {
namespace {

struct StanceMenu {
    std::string_view prompt;
    std::string_view wrongChoicePrompt;
    KindTexts confirmations;
};

constexpr StanceMenu attackMenu{
    "Wybierz sposób ataku w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): ",
    "Dokonaj poprawnego wyboru ataku: ",
    {"Wybrałeś atak wręcz.", "Wybrałeś atak na dystans.", "Wybrałeś hakowanie."},
};

constexpr StanceMenu defenceMenu{
    "Wybierz sposób obrony w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): ",
    "Dokonaj poprawnego wyboru tarczy: ",
    {"Wybrałeś obronę w walce wręcz.", "Wybrałeś obronę w walce na dystans.",
     "Wybrałeś obronę przeciw hakowaniu."},
};

bool isCombatKind(std::int32_t number) {
    return number >= Melee && number <= Hacking;
}

// Leaves the accepted kind in `choice`, which holds each rejected number while the menu asks again.
void askForKind(Character& hero, CombatKind& choice, const StanceMenu& menu) {
    reseedFromClock();
    // Drawn before the question, so neither the answer nor the time it takes changes it.
    hero.effectivenessRoll = drawEffectivenessRoll();
    writeText(menu.prompt);
    offerChoices(Melee, Hacking);
    for (choice = readChoice(); !isCombatKind(choice); choice = readChoice()) {
        writeText(menu.wrongChoicePrompt);
    }
    clearScreen();
    writeLine(strikeSeparator);
    writeLine(textFor(menu.confirmations, choice));
}

} // namespace

void chooseAttack(Character& hero) {
    askForKind(hero, hero.attackChoice, attackMenu);
    hero.attackValue =
        attackValueFor(hero.baseAttack, attackBonusOf(hero, hero.attackChoice), hero.effectivenessRoll);
}

void chooseDefence(Character& hero) {
    askForKind(hero, hero.defenceChoice, defenceMenu);
    hero.defenceValue = defenceValueFor(defenceStatOf(hero, hero.defenceChoice), hero.effectivenessRoll);
}

} // namespace kestrava
