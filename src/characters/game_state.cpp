// Storage for the run's shared numbers.
#include "characters/game_state.hpp"

namespace kestrava {

std::int32_t chosenClass = 0;
std::int32_t opponentRoll = 0;

} // namespace kestrava
