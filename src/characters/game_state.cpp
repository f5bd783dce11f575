// Storage for the run's shared numbers, and finding the hero by them.
#include "characters/game_state.hpp"

namespace kestrava {

std::int32_t chosenClass = 0;
std::int32_t opponentRoll = 0;

Character& heroAmong(Character& punk, Character& korpo, Character& nomad) {
    switch (chosenClass) {
    case 2:
        return korpo;
    case 3:
        return nomad;
    default:
        return punk;
    }
}

} // namespace kestrava
