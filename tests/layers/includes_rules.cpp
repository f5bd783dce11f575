// Refused: the console core, the platforms and what they share include none of the rules' headers.
#include "campaign/game.hpp"
