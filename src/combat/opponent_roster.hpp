// The nine opponents of the arena, three for each level, and the building of a fighter from one of them.
#pragma once

#include "characters/character.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrava {

// The construction values of one opponent, in the order a Character takes them.
struct OpponentEntry {
    std::string_view name;
    std::int32_t level;
    float health;
    float meleeDefence;
    float rangedDefence;
    float hackDefence;
    float baseAttack;
    float meleeAttack;
    float rangedAttack;
    float hackAttack;
    std::int32_t experience; // what beating this opponent is worth
};

// Entries 1 to 9 stand at indexes 0 to 8: one tier of Punk, Korpo and Nomad per level, lowest first,
// so the first 3 x L entries are exactly the opponents of levels 1 to L.
inline constexpr std::array<OpponentEntry, 9> OpponentRoster{{
    {"Punk", 1, 100, 10, 5, 2, 10, 10, 3, 5, 100},
    {"Korpo", 1, 80, 3, 5, 10, 10, 2, 4, 13, 100},
    {"Nomad", 1, 90, 3, 10, 5, 10, 5, 11, 1, 100},
    {"Punk", 2, 200, 12, 6, 4, 10, 13, 7, 5, 200},
    {"Korpo", 2, 160, 6, 8, 14, 10, 5, 5, 16, 200},
    {"Nomad", 2, 180, 6, 10, 8, 10, 6, 15, 4, 200},
    {"Punk", 3, 300, 12, 9, 5, 10, 120, 10, 12, 300},
    {"Korpo", 3, 240, 5, 5, 15, 10, 8, 10, 25, 300},
    {"Nomad", 3, 270, 7, 15, 5, 10, 12, 15, 10, 300},
}};

// A new fighter with the values of roster entry 1 to 9.
Character makeOpponent(std::int32_t entry);

} // namespace kestrava
