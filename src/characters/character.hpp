// The record of every fighter, hero or opponent, and its printed stat sheet.
#pragma once

#include <cstdint>
#include <string>

namespace kestrava {

// The kind of an attack or a defence, as typed at the stance menus; only 1, 2 and 3 are kinds.
using CombatKind = std::int32_t;
inline constexpr CombatKind Melee = 1;
inline constexpr CombatKind Ranged = 2;
inline constexpr CombatKind Hacking = 3;

struct Character {
    Character(std::string name, std::int32_t level, float health, float meleeDefence, float rangedDefence,
              float hackDefence, float baseAttack, float meleeAttack, float rangedAttack, float hackAttack,
              std::int32_t experience);

    // Writes the stat sheet: name and level, health, the three defences, base attack and the three bonuses.
    void showSheet() const;

    std::string name;
    float meleeDefence;
    float rangedDefence;
    float hackDefence;
    float baseAttack;
    float meleeAttack;
    float rangedAttack;
    float hackAttack;
    std::int32_t level;

    // The exchange in progress; each is written before it is read.
    float attackValue = 0;
    float defenceValue = 0;
    float rolledDefenceValue = 0;

    // For the hero the points earned; for an opponent what beating it is worth.
    std::int32_t experience;
    float health;

    CombatKind defenceChoice = 0;
    CombatKind attackChoice = 0;
    CombatKind rolledDefence = 0;
    CombatKind rolledAttack = 0;
    std::int32_t effectivenessRoll = 0;
};

// The separator line that opens and closes a stat sheet and heads several screens.
inline constexpr const char* sheetSeparator = "==================================================";

} // namespace kestrava
