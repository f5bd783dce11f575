// The campaign after the class choice: three stages of duels, a level-up between stages, the epilogue.
#pragma once

#include "campaign/class_choice.hpp"

namespace kestrava {

// There is no way to lose: lost duels only cost experience, and the campaign always reaches the epilogue.
void playCampaign(ClassCharacters& classes);

} // namespace kestrava
