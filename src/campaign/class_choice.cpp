// Class characters and the class prompt.
#include "campaign/class_choice.hpp"

#include "campaign/menu_choice.hpp"
#include "characters/game_state.hpp"
#include "console/operations.hpp"

namespace kestrava {

ClassCharacters buildClassCharacters() {
    // Built in the order Punk, Nomad, Korpo; the menu lists Korpo second.
    Character punk("Punk", 1, 100, 10, 5, 0, 10, 10, 3, 0, 0);
    Character nomad("Nomad", 1, 90, 3, 10, 3, 10, 3, 13, 0, 0);
    Character korpo("Korpo", 1, 80, 0, 5, 10, 10, 0, 5, 15, 0);
    return {std::move(punk), std::move(korpo), std::move(nomad)};
}

void chooseClass() {
    writeText("Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): ");
    readMenuChoice(chosenClass, 1, 3, "Dokonaj poprawnego wyboru klasy postaci: ");
}

Character& heroOf(ClassCharacters& classes) {
    return heroAmong(classes.punk, classes.korpo, classes.nomad);
}

} // namespace kestrava
