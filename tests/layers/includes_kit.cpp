// Refused: only the platforms use the pieces they share.
#include "platform_kit/music.hpp"
