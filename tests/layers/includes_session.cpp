// Refused: the layers below the session and the platforms include none of its headers.
#include "app/game_session.hpp"
