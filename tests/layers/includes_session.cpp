// Refused: the layers below the session include none of its headers.
#include "app/game_session.hpp"
