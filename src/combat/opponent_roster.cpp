// Building opponents from the roster.
#include "combat/opponent_roster.hpp"

#include <cstddef>
#include <string>

namespace kestrava {

Character makeOpponent(std::int32_t entry) {
    // Entries count from 1, so entry 4 reads index 3, the level-2 Punk with 200 health.
    const OpponentEntry& values = OpponentRoster[static_cast<std::size_t>(entry - 1)];
    // The name view becomes an owned string, and the other values pass in the entry's field order,
    // which is the constructor's parameter order.
    return Character(std::string(values.name), values.level, values.health, values.meleeDefence,
                     values.rangedDefence, values.hackDefence, values.baseAttack, values.meleeAttack,
                     values.rangedAttack, values.hackAttack, values.experience);
}

} // namespace kestrava
