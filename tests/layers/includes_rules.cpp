// Refused: the console core includes none of the rules' headers.
#include "campaign/game.hpp"
