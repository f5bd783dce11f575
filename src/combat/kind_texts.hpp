// Texts that differ by the kind of an attack or a defence.
#pragma once

#include "characters/character.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace kestrava {

// One text for each kind, Melee first.
using KindTexts = std::array<std::string_view, 3>;

inline std::string_view textFor(const KindTexts& texts, CombatKind kind) {
    return texts[static_cast<std::size_t>(kind - 1)];
}

} // namespace kestrava
